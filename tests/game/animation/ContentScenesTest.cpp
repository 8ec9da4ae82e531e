// The real effect templates and the review scene, on the real generated art.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "game/animation/AnimationGallery.h"
#include "game/animation/EffectManager.h"
#include "game/animation/SpriteAnimationManager.h"
#include "game/animation/SpriteAnimationPlayer.h"
#include "game/animation/SpriteAnimator.h"
#include "game/language/TextTable.h"
#include "game/language/Texts.h"
#include "support/Unwrap.h"

using namespace Kestrum::Animation;

TEST(EffectContent, EveryKindHasAPlayableTemplate) {
    // Goes through the manager's own path table, so a kind added there is tested without a change
    // here.
    for (const std::string& path : EffectManager::_templatePath) {
        std::string error;
        auto prefab = Unwrap(engine::Resources::TryLoad<engine::Prefab>(path), error);
        ASSERT_TRUE(prefab) << error;
        auto players = prefab->root()->GetComponentsInChildren<SpriteAnimationPlayer>(true);
        // Without this check a template with no player at all would pass, since the loop below
        // would have nothing to look at.
        ASSERT_FALSE(players.empty()) << path;
        for (auto* p : players) EXPECT_TRUE(p->Animation) << path;
    }
}

TEST(GalleryScene, EveryAnimationPlaysOnceTheLoaderIsDone) {
    std::string error;
    ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("gallery"), error)) << error;
    auto* gallery = engine::FindObjectOfType<AnimationGallery>();
    ASSERT_NE(gallery, nullptr);
    // A full load of 83 templates takes 86 steps, so 100 frames leave some for the animators to
    // start playing.
    engine::Engine::RunFrames(100, 1.0 / 60.0);
    EXPECT_TRUE(SpriteAnimationManager::IsReady());
    EXPECT_EQ(gallery->CellCount(), 83);
    int playing = 0;
    for (auto* a : engine::FindObjectsOfType<SpriteAnimator>())
        if (a->State() == SpriteAnimator::STATE::PLAYING) ++playing;
    EXPECT_EQ(playing, 83);
    // A new skin rebuilds the grid with its zombies.
    gallery->NextSkin();
    // The new skin's templates need time to load and start too, so the frames are run again before
    // counting.
    engine::Engine::RunFrames(100, 1.0 / 60.0);
    EXPECT_EQ(gallery->Skin(), 1);
    // Skin 1 changes the folder of the path only. The file name keeps its Zombie1_1 part.
    EXPECT_EQ(SpriteAnimationManager::TemplateName[static_cast<int>(ANIMATION_ID::ZOMBIE1_1_IDLE)],
              "Zombie2_1/Zombie1_1Idle");
    playing = 0;
    for (auto* a : engine::FindObjectsOfType<SpriteAnimator>())
        if (a->State() == SpriteAnimator::STATE::PLAYING) ++playing;
    EXPECT_EQ(playing, 83);
}

TEST(GalleryScene, OneLabelPerLanguageAndALiveOne) {
    using Kestrum::Language::Texts;
    using Kestrum::Language::TextTable;
    std::string error;
    ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("gallery"), error)) << error;
    // Two frames are far too few for the animations to load, so the labels may not depend on the
    // loader.
    engine::Engine::RunFrames(2, 1.0 / 60.0);
    engine::Transform* row = engine::GameObject::Find("Languages")->transform();
    for (int i = 0; i < TextTable::LANGUAGE_COUNT; ++i) {
        engine::Transform* sample = row->Find("Lang" + std::to_string(i) + "/Sample");
        ASSERT_NE(sample, nullptr) << i;
        auto* mesh = sample->GetComponent<engine::TextMesh>();
        const auto language = static_cast<Texts::LANGUAGE>(i);
        EXPECT_EQ(mesh->text, TextTable::Text(Texts::TEXTS::LANGUAGE, language)) << i;
        // Guards the comparison above, which would also hold if the table and the label were both
        // empty.
        EXPECT_FALSE(mesh->text.empty()) << i;
        EXPECT_FLOAT_EQ(mesh->characterSize, TextTable::Size(Texts::TEXTS::LANGUAGE, language)) << i;
    }
    // The live label follows the language the player picks.
    auto* live = engine::GameObject::Find("Controls")
                     ->transform()
                     ->Find("CurrentLanguage")
                     ->GetComponent<engine::TextMesh>();
    EXPECT_EQ(live->text, Texts::Get(Texts::TEXTS::LANGUAGE));
    Texts::SetCurrentLanguage(Texts::LANGUAGE::GERMAN);
    // No frame is run after the language is set, so the label has to change within the call itself
    // and not on a later update.
    EXPECT_EQ(live->text, TextTable::Text(Texts::TEXTS::LANGUAGE, Texts::LANGUAGE::GERMAN));
}
