// The in-game bar of the real template: counts and key names sit on their buttons, price pills
// show one coin, and the herd counter reads "5/14" without a gap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/play/Game.h"
#include "game/ui/SpriteNumber.h"
#include "support/LevelSceneFixture.h"

using Kestrum::UI::SpriteNumber;

namespace {

// Measures the in-game menu prefab from its transforms and bounds, and then checks in a running
// level when the key labels are drawn. Bar() builds the prefab, switches on the bar and its herd
// counter and runs two frames before anything is measured. It returns null after recording a
// failure, so its callers assert on the result before they use it. The last test needs play to
// have begun before it looks for labels.
engine::GameObject* Bar() {
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Menus/Ingame/IngameMenu");
    EXPECT_TRUE(prefab);
    if (!prefab) return nullptr;
    engine::GameObject* root = engine::Instantiate(*prefab);
    engine::Transform* bar = root->transform()->Find("Bar");
    bar->gameObject()->SetActive(true);
    bar->Find("HerdCounter")->gameObject()->SetActive(true);
    engine::Engine::RunFrames(2);
    return bar->gameObject();
}

TEST(Hud, CountsAndKeyNamesAreDockedOnTheirButtons) {
    engine::GameObject* bar = Bar();
    ASSERT_NE(bar, nullptr);
    for (const char* p : {"IncreaseHorde", "Boost", "FlameOn", "Berserker"}) {
        engine::Transform* button = bar->transform()->Find(std::string("PowerUps/") + p);
        ASSERT_NE(button, nullptr) << p;
        const engine::Bounds face =
            button->Find("Graphic/Picture")->gameObject()->GetComponent<engine::SpriteRenderer>()->bounds();
        // Half the shorter side is the limit: a face of 1.2 by 0.8 gives 0.4, so a badge 0.3 right
        // and 0.3 up (0.42 away) would fail.
        const float radius = 0.5f * std::min(face.size.x, face.size.y);
        for (const char* badge : {"Count", "KeyLabel"}) {
            const engine::Vector3 d = button->Find(badge)->position() - face.center;
            EXPECT_LE(std::hypot(d.x, d.y), radius) << p << "/" << badge << " floats beside its button";
        }
        // One coin on the price: the pill itself is plain, the price's digits carry it.
        int coins = 0;
        for (auto* r : button->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
            if (r->sprite && r->sprite->name.find("Coin") != std::string::npos) ++coins;
        EXPECT_EQ(coins, 1) << p;
    }
}

TEST(Hud, HerdCountReadsWithoutAGap) {
    engine::GameObject* bar = Bar();
    ASSERT_NE(bar, nullptr);
    auto* value = bar->transform()->Find("HerdCounter/Value")->gameObject()->GetComponent<SpriteNumber>();
    auto* total = bar->transform()->Find("HerdCounter/Total")->gameObject()->GetComponent<SpriteNumber>();
    ASSERT_TRUE(value && total);
    total->SetNumber(14);
    for (int herd : {5, 12, 140}) {
        value->SetNumber(herd);
        engine::Engine::RunFrames(2);
        float edge = -1e9f;
        // Empty slots are skipped, so the edge is that of the rightmost digit drawn, whether the
        // number has one, two or three.
        for (int i = 0; i < value->SlotCount(); ++i)
            if (value->SlotRenderer(i)->sprite)
                edge = std::max(edge, value->SlotRenderer(i)->bounds().max().x);
        const float gap = total->SlotRenderer(0)->bounds().min().x - edge;
        EXPECT_LT(std::fabs(gap), 0.03f) << herd << "/14";
    }
}

// A player with a touch screen or a mouse never sees key names; the first key shows them all.
class HudKeys : public testsupport::LevelSceneTest {};

TEST_F(HudKeys, KeyNamesAppearOnlyOnceAKeyboardIsUsed) {
    // A fatal failure inside Load would only return from Load; the wrapper ends the test there
    // too.
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_TRUE(RunUntil([&] { return game->State() == Game::STATE::IDLE; }, 60));
    // On screen now: the in-game bar and the tap areas.
    auto keyNames = [] {
        // Lists labels by active object and not by enabled component, so a label that is switched
        // off is still found and can be checked.
        std::vector<engine::TextMesh*> out;
        for (auto* t : engine::FindObjectsOfType<engine::TextMesh>(true))
            if (t->gameObject()->activeInHierarchy())
                for (const char* name : {"Esc", "Esc / P", "1", "2", "3", "4", "W / ↑", "S / ↓"})
                    if (t->text == name) out.push_back(t);
        return out;
    };
    // Without this minimum the loops below would pass on an empty list.
    ASSERT_GE(keyNames().size(), 6u) << "the pause key, the power-up keys, the two steering keys";
    for (auto* t : keyNames()) EXPECT_FALSE(t->enabled()) << t->text;
    Key(engine::KeyCode::UpArrow);
    engine::Engine::RunFrames(2, kDt);
    for (auto* t : keyNames()) EXPECT_TRUE(t->enabled()) << t->text;
}

}  // namespace
