/*
 * Fills a delay line with softened noise, then recirculates it through an average that dulls and
 * damps it and an all-pass that fine-tunes the pitch.
 */
#include "Pluck.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"
#include "Noise.h"
#include "OnePole.h"

namespace sfxgen {

Pluck::Pluck(double hz, std::uint64_t seed, double brightness, double damping) : _damping(damping) {
    // The two-point average in the loop adds half a sample of delay.
    double period = SAMPLE_RATE / std::clamp(hz, 20.0, 4000.0) - 0.5;
    auto whole = static_cast<std::size_t>(std::floor(period));
    double frac = period - static_cast<double>(whole);
    // A period of 100.05 becomes 99 + 1.05, giving a coefficient near -0.02 instead of 0.90.
    if (frac < 0.1 && whole > 2) {  // keep the all-pass coefficient well inside the stable range
        --whole;
        frac += 1.0;
    }
    _tuneCoef = (1.0 - frac) / (1.0 + frac);
    _line.resize(std::max<std::size_t>(whole, 2));

    Noise noise(seed);
    OnePole soften = OnePole::LowPass(Lerp(800.0, 12000.0, Clamp01(brightness)));
    double mean = 0.0;
    for (double& x : _line) {
        x = soften.Process(noise.White());
        mean += x;
    }
    mean /= static_cast<double>(_line.size());
    // The averaging loop barely damps a constant offset, so one left here would linger under the
    // note.
    for (double& x : _line) x -= mean;
}

double Pluck::Next() {
    double out = _line[_pos];
    double averaged = _damping * 0.5 * (out + _last);
    _last = out;
    double tuned = _tuneCoef * averaged + _tuneIn - _tuneCoef * _tuneOut;
    _tuneIn = averaged;
    _tuneOut = tuned;
    // The slot is overwritten only after being read, so it returns one full line later.
    _line[_pos] = tuned;
    if (++_pos == _line.size()) _pos = 0;
    return out;
}

}  // namespace sfxgen
