#pragma once
// The power-up card counter of the level scene. Every card that reaches it raises OnCardArrived;
// a card whose object could not be made counts as arrived at once, so whoever waits for it
// (the power-up manager) is never left waiting.
#include "engine/core/Callback.h"
#include "game/play/ObjectCatcher.h"

class CardCatcher : public ObjectCatcher {
    HT_REFLECT(CardCatcher);

public:
    // Plays sound 16 and throws `cards` cards from world point pos. False (nothing happens)
    // without a live card catcher.
    static bool ThrowCard(int cards, const engine::Vector3& pos);
    // One card from the world origin.
    void ThrowC();

    // Once for every card that reached the card counter. Process-wide: hold the subscription.
    static inline engine::Callback<> OnCardArrived;

    static CardCatcher* Instance() { return _instance.Get(); }
    static void ResetStatics();

    void Awake() override;
    void OnDestroy() override;

protected:
    void OnSpawnFailed() override;

private:
    static inline engine::Ref<CardCatcher> _instance;
    engine::Subscription _ownArrival;
};
