/*
 * Shows one of three hints when the component starts, by holding a single random number against
 * two thresholds.
 */
#include "game/menus/RandomHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "game/herd/Loadout.h"

namespace {
void Activate(const engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* g = go.Get()) g->SetActive(on);
}
}  // namespace

void RandomHint::Start() {
    const float r = engine::Random::value();
    // For skin 6 the number does not matter. Otherwise 0.8 shows Hint2, 0.5 shows Hint1 and 0.2
    // shows Hint3. The other hints are not switched off, so they must start inactive.
    if (Loadout::Skin() == 6 || r > 0.66f) {
        Activate(Hint2, true);
        Activate(LoadingText, false);
    } else if (r > 0.33f) {
        Activate(Hint1, true);
        Activate(LoadingText, false);
    } else {
        Activate(Hint3, true);
    }
}

HT_COMPONENT(RandomHint) {
    t.Field("Hint1", &RandomHint::Hint1)
        .Field("Hint2", &RandomHint::Hint2)
        .Field("Hint3", &RandomHint::Hint3)
        .Field("LoadingText", &RandomHint::LoadingText);
}
