#include "Oscillator.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace sfxgen {

namespace {

// Polynomial correction around a step at phase 0; dt is the phase increment per sample.
double PolyBlep(double t, double dt) {
    if (dt <= 0.0) return 0.0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

// Returns the phase before the step, so the sample belongs to the current position.
double Oscillator::Advance(double hz) {
    double p = _phase;
    _phase += std::max(hz, 0.0) / SAMPLE_RATE;
    _phase -= std::floor(_phase);
    return p;
}

double Oscillator::Sine(double hz) {
    return std::sin(TWO_PI * Advance(hz));
}

double Oscillator::Sine(double hz, double pm) {
    return std::sin(TWO_PI * Advance(hz) + pm);
}

double Oscillator::Saw(double hz) {
    double dt = std::min(std::max(hz, 0.0) / SAMPLE_RATE, 0.5);
    double p = Advance(hz);
    return 2.0 * p - 1.0 - PolyBlep(p, dt);
}

double Oscillator::Pulse(double hz, double width) {
    double dt = std::min(std::max(hz, 0.0) / SAMPLE_RATE, 0.5);
    double w = std::clamp(width, 0.05, 0.95);
    double p = Advance(hz);
    double v = p < w ? 1.0 : -1.0;
    v += PolyBlep(p, dt);
    double q = p - w;
    q -= std::floor(q);
    v -= PolyBlep(q, dt);
    // Centre the waveform: a pulse of width w has mean 2w - 1.
    return v - (2.0 * w - 1.0);
}

double Oscillator::Triangle(double hz) {
    double p = Advance(hz);
    return 4.0 * std::abs(p - 0.5) - 1.0;
}

}  // namespace sfxgen
