#include "game/play/CoinCatcher.h"

#include "engine/core/Registry.h"
#include "game/level/hazards/DestructableObject.h"

// For the life of the process: the coin pictures a broken obstacle throws fly to the counter.
static const engine::Subscription g_coinsThrown = DestructableObject::CoinsThrown().Attach(
    [](int coins, engine::Vector3 position) { CoinCatcher::ThrowCoins(coins, position); });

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
