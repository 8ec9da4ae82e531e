/*
 * Keeps track of the scene's live card catcher and passes its arrivals on to the process-wide
 * OnCardArrived, so listeners need not know the instance.
 */
#include "game/play/CardCatcher.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "game/core/SoundManager.h"

static engine::ResetHook g_reset(&CardCatcher::ResetStatics);

namespace {
constexpr int kCardSound = 16;
}

void CardCatcher::ResetStatics() {
    _instance.Reset();
    OnCardArrived.Clear();
}

void CardCatcher::Awake() {
    _instance = this;
    _ownArrival = OnArrived.Attach([] {
        if (!OnCardArrived.Empty()) OnCardArrived.Invoke();
    });
}

void CardCatcher::OnDestroy() {
    _ownArrival.Reset();
    // Cleared only if it still points here, so a catcher that registered later keeps its place.
    if (_instance.Get() == this) _instance.Reset();
}

void CardCatcher::OnSpawnFailed() {
    // Whoever waits for this card would otherwise wait for ever.
    OnArrived.Invoke();
}

bool CardCatcher::ThrowCard(int cards, const engine::Vector3& pos) {
    CardCatcher* c = Instance();
    // False tells the caller that no arrival will follow.
    if (!c || c->IsDestroying()) return false;
    Kestrum::Core::SoundManager::PlaySound(kCardSound, false);
    c->ThrowObject(cards, pos);
    return true;
}

void CardCatcher::ThrowC() {
    ThrowCard(1, engine::Vector3{});
}

HT_COMPONENT(CardCatcher) {
    t.Base<ObjectCatcher>();
}
