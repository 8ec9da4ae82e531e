/*
 * Drives the sound button through a press and checks that its two sprites, the listener volume and
 * the value stored under KESTRUM_SOUND agree. The scene comes from a prefab written into temporary
 * content. The tests run the frames themselves: the first one brings the button in line with the
 * stored value, and a press is recorded at once but applied in the next frame.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/SoundManager.h"
#include "game/core/SoundToggle.h"
#include "support/TempContent.h"
#include "support/Unwrap.h"

using testsupport::TempContent;

namespace {
// The constructor runs no frame, so a test can store a value before making the scene and must run
// a frame before it reads the state. The pointers belong to the instantiated objects.
struct ToggleScene {
    TempContent content;
    SoundToggle* toggle = nullptr;
    engine::SpriteRenderer* on = nullptr;
    engine::SpriteRenderer* off = nullptr;
    ToggleScene() {
        content.Write("Fixture/SoundButton.prefab.json", R"({"name": "SoundButton",
            "components": [{"type": "SoundToggle", "_on": ["On"], "_off": ["Off"]}],
            "children": [{"name": "On", "components": [{"type": "SpriteRenderer"}]},
                         {"name": "Off", "components": [{"type": "SpriteRenderer"}]}]})");
        std::string error;
        auto prefab = Unwrap(engine::Resources::TryLoad<engine::Prefab>("Fixture/SoundButton"), error);
        EXPECT_TRUE(prefab) << error;
        auto* go = engine::Instantiate(*prefab);
        toggle = go->GetComponent<SoundToggle>();
        on = go->transform()->Find("On")->gameObject()->GetComponent<engine::SpriteRenderer>();
        off = go->transform()->Find("Off")->gameObject()->GetComponent<engine::SpriteRenderer>();
    }
};
}  // namespace

TEST(SoundToggle, ShowsTheStoredSwitchWithoutChangingIt) {
    // Stored before the scene exists, so the first frame already finds the sound off.
    engine::PlayerPrefs::SetInt("KESTRUM_SOUND", 0);
    ToggleScene s;
    engine::Engine::Frame(0.01);
    EXPECT_EQ(s.toggle->State(), SoundToggle::STATE::OFF);
    EXPECT_FALSE(s.on->enabled());
    EXPECT_TRUE(s.off->enabled());
    // The default of -1 tells a key that was removed from a stored 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KESTRUM_SOUND", -1), 0);
}

TEST(SoundToggle, PressFlipsGraphicsVolumeAndStoreOnTheNextStep) {
    ToggleScene s;
    engine::Engine::Frame(0.01);
    ASSERT_EQ(s.toggle->State(), SoundToggle::STATE::ON);
    s.toggle->Toggle();
    EXPECT_TRUE(s.on->enabled()) << "only recorded";
    engine::Engine::Frame(0.01);
    EXPECT_EQ(s.toggle->State(), SoundToggle::STATE::OFF);
    EXPECT_FALSE(s.on->enabled());
    EXPECT_TRUE(s.off->enabled());
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    engine::PlayerPrefs::Close();  // saved at once: a restart reads it back
    EXPECT_FALSE(Kestrum::Core::SoundManager::IsSoundOn());
    s.toggle->Toggle();
    engine::Engine::Frame(0.01);
    EXPECT_TRUE(s.on->enabled());
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_TRUE(Kestrum::Core::SoundManager::IsSoundOn());
}
