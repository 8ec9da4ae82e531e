#include "game/level/hazards/Fence.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/herd/Player.h"

using namespace engine;

HT_COMPONENT(Fence) {
    t.Field("_animator", &Fence::_animator);
}

void Fence::Update() {
    // A template cannot point at the scene's player, so it is found once, the first time it is needed.
    if (!_lookedUp) {
        _lookedUp = true;
        _player = FindObjectOfType<Player>();
    }
    Player* player = _player.Get();
    Animator* animator = _animator.Get();
    if (player && animator) animator->speed = player->GetSpeed() * 0.5f;
}
