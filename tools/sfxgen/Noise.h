#pragma once

#include <cstdint>

namespace sfxgen {

// Seeded white noise, so every run writes the same files.
class Noise {
public:
    explicit Noise(std::uint64_t seed);

    // Uniform in [-1, 1).
    double White();
    // Uniform in [0, 1).
    double Uniform();

private:
    std::uint64_t _state;
};

}  // namespace sfxgen
