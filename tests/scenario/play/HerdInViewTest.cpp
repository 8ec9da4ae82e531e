// The herd stays on the island and on screen however long the player steers one way.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/cellengine/Cell.h"
#include "game/herd/Loadout.h"
#include "game/herd/Player.h"
#include "game/play/Game.h"
#include "support/LevelSceneFixture.h"

using engine::Engine;
using engine::KeyCode;
using STATE = Game::STATE;

namespace {

// A zombie's body reaches this far above its feet.
constexpr float kBodyHeight = 0.55f;

class HerdInView : public testsupport::LevelSceneTest {};

TEST_F(HerdInView, HoldingOneDirectionForTenSecondsKeepsEveryZombieOnTheIslandAndInTheView) {
    // Three rows reach 1.4 either way of the lead; sixteen zombies make a formation taller than
    // the view, whose lead the formation also moves forward towards the screen's edge.
    struct Case {
        int herd;
        KeyCode key;
    };
    for (const Case& k : {Case{6, KeyCode::DownArrow}, Case{6, KeyCode::UpArrow},
                          Case{16, KeyCode::DownArrow}, Case{16, KeyCode::UpArrow}}) {
        const KeyCode key = k.key;
        SCOPED_TRACE(testing::Message() << k.herd << (key == KeyCode::DownArrow ? " down" : " up"));
        Loadout::SetHerdStartSize(k.herd);
        Load(0);
        ASSERT_TRUE(RunUntil([&] { return game->State() == STATE::WAITING_FOR_INTRO; }, 20));
        game->OnStartAnimation();
        ASSERT_TRUE(RunUntil([&] { return game->State() == STATE::SHOWING_ANIMATION; }, 1));
        game->OnSkipIntro(0);
        Engine::Frame(kDt);

        // Between the tree line and the waterline, as the scene marks them.
        const float treeLine = engine::GameObject::Find("IslandTop")->transform()->position().y;
        const float waterLine = engine::GameObject::Find("IslandBottom")->transform()->position().y;
        engine::Input::ScriptKeyDown(key);
        std::map<const void*, bool> entered;  // new zombies walk in from behind the view
        float lowest = 0, highest = 0, leadY = 0;
        int worst = 0;
        for (int frame = 0; frame < static_cast<int>(10.0 / kDt); ++frame) {
            Engine::Frame(kDt);
            engine::Camera* cam = engine::Camera::main();
            ASSERT_NE(cam, nullptr);
            const engine::Vector3 a = cam->ViewportToWorldPoint({0, 0, 10});
            const engine::Vector3 b = cam->ViewportToWorldPoint({1, 1, 10});
            const float left = std::min(a.x, b.x), right = std::max(a.x, b.x);
            Player* player = game->GetPlayer();
            lowest = 1e9f;
            highest = -1e9f;
            if (auto* lead = player->FindLeadCell()) leadY = lead->transform()->position().y;
            for (auto* c : player->Cells()) {
                const engine::Vector3 p = c->transform()->position();
                const bool inside = p.y >= a.y && p.y + kBodyHeight <= b.y && p.y >= waterLine - 1e-3f &&
                                    p.y <= treeLine + 1e-3f;
                lowest = std::min(lowest, p.y);
                highest = std::max(highest, p.y);
                bool& seen = entered[c];
                seen = seen || (p.x >= left && p.x <= right);
                if ((!inside || (seen && (p.x < left || p.x > right))) && worst++ < 3)
                    ADD_FAILURE() << c->gameObject()->name << " at (" << p.x << ", " << p.y
                                  << ") is off the island (" << waterLine << ".." << treeLine
                                  << ") or outside the view x " << left << ".." << right << ", y " << a.y
                                  << ".." << b.y << " after " << frame * kDt << " s";
            }
        }
        engine::Input::ScriptKeyUp(key);
        // Steered all the way: the herd ends at the edge it was steered to, not short of it.
        if (key == KeyCode::DownArrow) {
            EXPECT_LT(lowest, waterLine + 0.3f);
            EXPECT_LT(leadY, -1.0f) << "the lead itself still answers the steering";
        } else {
            EXPECT_GT(highest, treeLine - 0.3f);
            EXPECT_GT(leadY, 1.0f) << "the lead itself still answers the steering";
        }
        EXPECT_GE(game->GetPlayer()->HerdSize(), k.herd / 2) << "the herd was not simply lost";
    }
}

}  // namespace
