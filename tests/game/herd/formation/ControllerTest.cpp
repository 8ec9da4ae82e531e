// Steering from the desktop: the player controller answers its tap areas, the arrow keys and
// W/S (the gamepad's d-pad and stick arrive as the arrow keys), and a tap area can be held by keys.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/herd/PlayerController.h"
#include "game/herd/formation/HerdFixture.h"
#include "game/ui/Touch.h"

using engine::Input;
using engine::KeyCode;
using VS = Kestrum::CellEngine::CellBase::VERTICAL_STATE;

namespace {

class Controller : public HerdTest {
protected:
    PlayerController* controller = nullptr;
    Kestrum::UI::Touch* up = nullptr;

    void SetUp() override {
        HerdTest::SetUp();
        herdObject = Make("Herd", R"({"name": "Herd", "components": [
            {"type": "Herd", "ZombieTemplatePath": "Prefabs/Test/Zombie"}, {"type": "Player"},
            {"type": "PlayerController", "_player": "", "_tapArea": "Up", "_downArea": "Down"}],
            "children": [{"name": "Up", "components": [{"type": "Touch", "StateDelay": false}]},
                         {"name": "Down", "components": [{"type": "Touch", "StateDelay": false,
                                                          "HoldAction": "STEER_DOWN"}]}]})");
        herd = herdObject->GetComponent<Herd>();
        player = herdObject->GetComponent<Player>();
        controller = herdObject->GetComponent<PlayerController>();
        up = herdObject->transform()->Find("Up")->GetComponent<Kestrum::UI::Touch>();
        ASSERT_TRUE(RunUntil([this] { return player->State() == Player::STATE::SLEEPING; }, 5));
        player->Go();
        ASSERT_TRUE(RunUntil([this] { return player->State() == Player::STATE::IDLE; }, 5));
    }
    Cell* Root() const { return herd->Root()->Zombie.Get(); }
};

TEST_F(Controller, KeysAndTapAreasPushTheLeadZombie) {
    struct Case {
        const char* name;
        KeyCode key;
        int push;
        VS state;
    };
    const Case cases[] = {
        {"Up", KeyCode::UpArrow, 1, VS::RISING},
        {"W", KeyCode::W, 1, VS::RISING},
        {"Down", KeyCode::DownArrow, -1, VS::DROPPING},
        {"S", KeyCode::S, -1, VS::DROPPING},
        {"the pad's down", KeyCode::PadDown, -1, VS::DROPPING},
    };
    for (const auto& c : cases) {
        Input::ScriptKeyDown(c.key);
        Frames(6);  // a stop request left from the last release costs one step (stop flags survive)
        EXPECT_EQ(controller->LastPush(), c.push) << c.name;
        EXPECT_EQ(Root()->VerticalState(), c.state) << c.name;
        Input::ScriptKeyUp(c.key);
        Frames(6);
        EXPECT_EQ(controller->LastPush(), 0) << c.name;
        EXPECT_EQ(Root()->VerticalState(), VS::FREE_FALLING) << c.name << ": letting go stops the push";
    }
    up->Down();  // a finger or the mouse on the upper tap area
    Frames(6);
    EXPECT_EQ(controller->LastPush(), 1);
    EXPECT_EQ(Root()->VerticalState(), VS::RISING);
    up->Up();
    Frames(3);
    EXPECT_EQ(controller->LastPush(), 0);
}

}  // namespace
