/*
 * Moves a running value towards the input by a fixed fraction each sample; the high-pass returns
 * what that value leaves over, so both outputs sum to the input.
 */
#include "OnePole.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace sfxgen {

OnePole::OnePole(bool highPass, double cutoffHz) : _highPass(highPass) {
    SetCutoff(cutoffHz);
}

OnePole OnePole::LowPass(double cutoffHz) {
    return OnePole(false, cutoffHz);
}

OnePole OnePole::HighPass(double cutoffHz) {
    return OnePole(true, cutoffHz);
}

void OnePole::SetCutoff(double cutoffHz) {
    // Keeps _a between 0 and 1, so _low cannot overshoot the input.
    double hz = std::clamp(cutoffHz, 1.0, 0.45 * SAMPLE_RATE);
    _a = 1.0 - std::exp(-TWO_PI * hz / SAMPLE_RATE);
}

double OnePole::Process(double x) {
    _low += _a * (x - _low);
    return _highPass ? x - _low : _low;
}

}  // namespace sfxgen
