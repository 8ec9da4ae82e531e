/*
 * Merges touch areas and held actions into one wish for up and one for down, then makes a single
 * call, Push or Stop, on the player in each frame step.
 */
#include "game/herd/PlayerController.h"

#include "engine/core/Registry.h"
#include "game/core/Controls.h"
#include "game/herd/Player.h"
#include "game/ui/Touch.h"

void PlayerController::Update() {
    Player* player = _player.Get();
    if (!player) return;
    bool keyUp = _keys && Controls::Held(Controls::ACTION::STEER_UP);
    bool keyDown = _keys && Controls::Held(Controls::ACTION::STEER_DOWN);
    bool up = (_tapArea && _tapArea->IsDown()) || keyUp;
    bool down = (_downArea && _downArea->IsDown()) || keyDown;
    // Opposite wishes cancel out: with both held, neither push branch matches, so the herd is
    // stopped as if nothing were held.
    if (up && !down) {
        player->Push(true);
        _lastPush = 1;
    } else if (down && !up) {
        player->Push(false);
        _lastPush = -1;
    } else {
        player->Stop();
        _lastPush = 0;
    }
}

HT_COMPONENT(PlayerController) {
    t.Field("_tapArea", &PlayerController::_tapArea)
        .Field("_downArea", &PlayerController::_downArea)
        .Field("_player", &PlayerController::_player)
        .Field("_keys", &PlayerController::_keys);
}
