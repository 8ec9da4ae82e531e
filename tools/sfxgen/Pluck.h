#pragma once

#include <cstdint>
#include <vector>

namespace sfxgen {

// Plucked string: a noise burst circulating in a tuned, damped delay line.
class Pluck {
public:
    // brightness 0..1 shapes the pluck; damping close to 1 rings longer.
    Pluck(double hz, std::uint64_t seed, double brightness = 0.6, double damping = 0.996);

    double Next();

private:
    std::vector<double> _line;
    std::size_t _pos = 0;
    double _damping;
    double _tuneCoef;  // all-pass for the fractional part of the period
    double _tuneIn = 0.0, _tuneOut = 0.0;
    double _last = 0.0;
};

}  // namespace sfxgen
