#include "Noise.h"

namespace sfxgen {

// Seed 0 would lock xorshift at zero; the mix keeps every seed useful.
Noise::Noise(std::uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    if (_state == 0) _state = 1;
}

double Noise::Uniform() {
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    std::uint64_t r = _state * 0x2545F4914F6CDD1Dull;
    return static_cast<double>(r >> 11) * (1.0 / 9007199254740992.0);
}

double Noise::White() {
    return 2.0 * Uniform() - 1.0;
}

}  // namespace sfxgen
