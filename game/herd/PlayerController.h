#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace Kestrum::UI {
class Touch;
}
class Player;

// Pushes the herd up while its tap area is held, down while the optional lower tap area is
// held, and stops otherwise. On the desktop the keys and the gamepad do the same: Up/W, the
// d-pad up or the stick up push up; Down/S, d-pad down or stick down push down.
class PlayerController : public engine::Component {
    HT_REFLECT(PlayerController);

public:
    // Which way the controller pushed on its last frame step: +1 up, -1 down, 0 none.
    int LastPush() const { return _lastPush; }

    void Update() override;

private:
    engine::Ref<Kestrum::UI::Touch> _tapArea;
    engine::Ref<Kestrum::UI::Touch> _downArea;
    engine::Ref<Player> _player;
    bool _keys = true;  // answer keyboard and gamepad too
    int _lastPush = 0;
};
