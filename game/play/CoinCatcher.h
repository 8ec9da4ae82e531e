#pragma once
// The coin counter of the level scene.
#include "game/play/ObjectCatcher.h"

class CoinCatcher : public ObjectCatcher {
    HT_REFLECT(CoinCatcher);

public:
    // Throws `coins` coin pictures from world point pos; nothing without a coin catcher.
    static void ThrowCoins(int coins, const engine::Vector3& pos);
    // Throws three coins from the world origin.
    void ThrowCoin();

    static CoinCatcher* Instance() { return _instance.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<CoinCatcher> _instance;
};
