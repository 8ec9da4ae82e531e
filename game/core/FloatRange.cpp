/*
 * Draws a uniform float between two bounds that may come in either order, and registers both
 * bounds as named fields.
 */
#include "game/core/FloatRange.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Registry.h"

namespace Kestrum::Core::Random {

float FloatRange::GetRandomValue() const {
    if (Min == Max) return Min;
    return engine::Random::Range(std::min(Min, Max), std::max(Min, Max));
}

HT_RECORD(FloatRange) {
    t.Field("Min", &FloatRange::Min).Field("Max", &FloatRange::Max);
}

}  // namespace Kestrum::Core::Random
