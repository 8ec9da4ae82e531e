#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
Random::State g_state{0x6C078966u, 0x714ACB3Fu, 0x5A2F1D71u, 0x0B5B3C6Eu};
}

void Random::InitState(int seed) {
    // Spread the seed over the four words (the MT19937 initialiser step).
    uint32_t s = static_cast<uint32_t>(seed);
    g_state.s0 = s;
    g_state.s1 = g_state.s0 * 1812433253u + 1u;
    g_state.s2 = g_state.s1 * 1812433253u + 1u;
    g_state.s3 = g_state.s2 * 1812433253u + 1u;
    if ((g_state.s0 | g_state.s1 | g_state.s2 | g_state.s3) == 0) g_state.s3 = 1;
}

uint32_t Random::NextUInt() {
    uint32_t t = g_state.s0 ^ (g_state.s0 << 11);
    g_state.s0 = g_state.s1;
    g_state.s1 = g_state.s2;
    g_state.s2 = g_state.s3;
    g_state.s3 = g_state.s3 ^ (g_state.s3 >> 19) ^ t ^ (t >> 8);
    return g_state.s3;
}

float Random::value() {
    // 23 bits over 2^23 - 1 steps, so 0 and 1 are both reachable.
    return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f;
}

float Random::Range(float lo, float hi) {
    float t = value();
    float span = hi - lo;
    // A span wider than a float holds (from -max to max) is blended instead of overflowing.
    float r = std::isfinite(span) ? lo + span * t : lo * (1.0f - t) + hi * t;
    // Rounding can step just past an end; both ends are part of the range, nothing beyond.
    return std::clamp(r, std::min(lo, hi), std::max(lo, hi));
}

namespace {
// Uniform in [0, span): rejects the few lowest draws that would favour small results. For the
// small spans games use the rejected share is below one in a billion, so seeded sequences
// stay what they were.
uint32_t Below(uint32_t span) {
    uint32_t r = Random::NextUInt();
    uint32_t threshold = (0u - span) % span;  // 2^32 mod span
    while (r < threshold) r = Random::NextUInt();
    return r % span;
}
}  // namespace

int Random::Range(int lo, int hi) {
    if (lo == hi) return lo;
    if (hi < lo) {
        // A reversed range counts down from lo, excluding hi, as the engine it mirrors does.
        uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(lo) - hi);
        return static_cast<int>(static_cast<int64_t>(lo) - Below(span));
    }
    uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(static_cast<int64_t>(lo) + Below(span));
}

Vector2 Random::insideUnitCircle() {
    float a = Range(0.0f, 2.0f * Mathf::PI);
    float r = std::sqrt(value());
    return {std::cos(a) * r, std::sin(a) * r};
}

Random::State Random::state() {
    return g_state;
}
void Random::SetState(const State& s) {
    g_state = s;
}

}  // namespace engine
