/*
 * Registers the scene's coin catcher and routes static throw requests to it.
 */
#include "game/play/CoinCatcher.h"

#include "engine/core/Registry.h"

void CoinCatcher::Awake() {
    _instance = this;
}

void CoinCatcher::OnDestroy() {
    // A catcher that registered later keeps its place.
    if (_instance.Get() == this) _instance.Reset();
}

void CoinCatcher::ThrowCoins(int coins, const engine::Vector3& pos) {
    if (CoinCatcher* c = Instance()) c->ThrowObject(coins, pos);
}

void CoinCatcher::ThrowCoin() {
    ThrowObject(3, engine::Vector3{});
}

HT_COMPONENT(CoinCatcher) {
    t.Base<ObjectCatcher>();
}
