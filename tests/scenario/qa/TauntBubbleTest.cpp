// The speech bubbles of the real pirates, zombies and animals: every line they can say, in every
// language, fits inside its bubble and is big enough to read at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/language/TextTable.h"
#include "game/language/Texts.h"
#include "game/level/taunts/Taunt.h"

using Kestrum::Language::Texts;
using LANGUAGE = Texts::LANGUAGE;

namespace {

struct Speaker {
    const char* prefab;
    const char* bubble;  // the bubble object under the prefab's root
};

TEST(TauntBubbles, EveryLineFitsItsBubbleAndIsReadable) {
    const Speaker speakers[] = {
        {"Prefabs/Hollowtide/Pirate", "Taunt/Bubble"},
        {"Prefabs/Hollowtide/Pirate", "RunawayTaunt/Bubble"},
        {"Prefabs/Hollowtide/ZombieCell", "Taunt/Bubble"},
        {"Prefabs/Animal", "Taunt/Bubble"},
    };
    for (const Speaker& s : speakers) {
        SCOPED_TRACE(std::string(s.prefab) + " " + s.bubble);
        auto prefab = engine::Resources::Load<engine::Prefab>(s.prefab);
        ASSERT_TRUE(prefab);
        engine::GameObject* root = engine::Instantiate(*prefab);
        engine::Transform* bubble = root->transform()->Find(s.bubble);
        ASSERT_NE(bubble, nullptr);
        auto* taunt = bubble->parent()->gameObject()->GetComponent<Taunt>();
        ASSERT_NE(taunt, nullptr);
        auto* picture = bubble->gameObject()->GetComponent<engine::SpriteRenderer>();
        auto* text = bubble->Find("Text")->gameObject()->GetComponent<engine::TextMesh>();
        ASSERT_TRUE(picture && text);

        float smallest = 1e9f;
        std::string smallestLine;
        for (int l = 0; l < static_cast<int>(LANGUAGE::TOTAL); ++l) {
            Texts::SetCurrentLanguage(static_cast<LANGUAGE>(l));
            for (Taunt::TEXTS key : Taunt::Lines(taunt->Mode(), 0)) {
                taunt->TestTaunt = key;
                taunt->TauntText();
                const engine::Bounds box = picture->bounds();
                const engine::Bounds words = text->bounds();
                const std::string what = std::string(Kestrum::Language::TextTable::KeyName(key)) +
                                         " in language " + std::to_string(l) + ": \"" + text->text + "\"";
                // The tail takes the lower part of the picture; the words stay in the body.
                EXPECT_LE(words.size.x, box.size.x * 0.95f) << what;
                EXPECT_LE(words.size.y, box.size.y * 0.8f) << what;
                EXPECT_GE(words.min().x, box.min().x) << what;
                EXPECT_LE(words.max().x, box.max().x) << what;
                EXPECT_LE(words.max().y, box.max().y) << what;
                const int lines =
                    1 + static_cast<int>(std::count(text->text.begin(), text->text.end(), '\n'));
                const float lineShare = words.size.y / static_cast<float>(lines) / box.size.y;
                if (lineShare < smallest) {
                    smallest = lineShare;
                    smallestLine = what;
                }
            }
        }
        // A line of a few letters in a bubble many times its height reads as a speck.
        EXPECT_GE(smallest, 0.15f) << "smallest line: " << smallestLine;
        engine::DestroyImmediate(root);
    }
}

TEST(TauntBubbles, StayInsideTheViewAndBelowTheCounters) {
    auto* camera = engine::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->transform()->SetPosition({0, 0, -10});
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 2.7f;
    const float halfW = 2.7f * cam->aspect();
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Hollowtide/Pirate");
    ASSERT_TRUE(prefab);
    // A pirate high on the beach, one at each side and one in the middle under the trophy.
    for (const engine::Vector3 at : {engine::Vector3{0, 1.9f, 0}, engine::Vector3{-halfW + 0.2f, 1.6f, 0},
                                     engine::Vector3{halfW - 0.2f, 0.5f, 0}}) {
        engine::GameObject* root = engine::Instantiate(*prefab, at, engine::Quaternion::identity());
        auto* taunt = root->transform()->Find("Taunt")->gameObject()->GetComponent<Taunt>();
        ASSERT_NE(taunt, nullptr);
        engine::Engine::RunFrames(1);                      // past its first step, which hides the bubble
        taunt->TestTaunt = Taunt::TEXTS::PIRATE_TAUNT_01;  // a three-line one
        taunt->TauntText();
        engine::Engine::RunFrames(1);
        ASSERT_TRUE(taunt->BubbleShown());
        const engine::Bounds box = root->transform()
                                       ->Find("Taunt/Bubble")
                                       ->gameObject()
                                       ->GetComponent<engine::SpriteRenderer>()
                                       ->bounds();
        EXPECT_LE(box.max().y, 2.7f - Taunt::HUD_STRIP + 1e-3f) << "at " << at.x << "," << at.y;
        EXPECT_GE(box.min().x, -halfW) << "at " << at.x << "," << at.y;
        EXPECT_LE(box.max().x, halfW) << "at " << at.x << "," << at.y;
        engine::DestroyImmediate(root);
    }
}

}  // namespace
