/*
 * Runs one sample at a time through a second-order filter whose coefficients Set derives from
 * frequency and q. The factories fix the type for good, while Set may be called between samples:
 * it leaves the stored history alone, so a sweep continues without a restart.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace sfxgen {

Biquad::Biquad(TYPE type, double hz, double q) : _type(type) {
    Set(hz, q);
}

Biquad Biquad::LowPass(double hz, double q) {
    return Biquad(TYPE::LOW_PASS, hz, q);
}

Biquad Biquad::HighPass(double hz, double q) {
    return Biquad(TYPE::HIGH_PASS, hz, q);
}

Biquad Biquad::BandPass(double hz, double q) {
    return Biquad(TYPE::BAND_PASS, hz, q);
}

void Biquad::Set(double hz, double q) {
    // The upper limit is 19845 Hz, safely under half the sample rate.
    double f = std::clamp(hz, 10.0, 0.45 * SAMPLE_RATE);
    double w = TWO_PI * f / SAMPLE_RATE;
    double cw = std::cos(w);
    double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double a0 = 1.0 + alpha;
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;
    switch (_type) {
        case TYPE::LOW_PASS:
            b0 = (1.0 - cw) / 2.0;
            b1 = 1.0 - cw;
            b2 = b0;
            break;
        case TYPE::HIGH_PASS:
            b0 = (1.0 + cw) / 2.0;
            b1 = -(1.0 + cw);
            b2 = b0;
            break;
        case TYPE::BAND_PASS:
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    // Dividing by a0 here spares Process a division per sample.
    _b0 = b0 / a0;
    _b1 = b1 / a0;
    _b2 = b2 / a0;
    _a1 = -2.0 * cw / a0;
    _a2 = (1.0 - alpha) / a0;
}

double Biquad::Process(double x) {
    double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
    // Older values must move before newer ones overwrite them.
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
}

}  // namespace sfxgen
