#include "Adsr.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

Adsr::Adsr(double attack, double decay, double sustain, double release)
    : _attack(std::max(attack, 1e-4)),
      _decay(std::max(decay, 1e-4)),
      _sustain(std::clamp(sustain, 0.0, 1.0)),
      _release(std::max(release, 1e-4)) {}

double Adsr::Held(double t) const {
    if (t < _attack) return t / _attack;
    // Exponential fall towards the sustain level, like a real instrument's decay.
    double k = std::exp(-(t - _attack) / (_decay / 3.0));
    return _sustain + (1.0 - _sustain) * k;
}

double Adsr::At(double t, double gate) const {
    if (t < 0.0) return 0.0;
    if (t < gate) return Held(t);
    double r = t - gate;
    if (r >= _release) return 0.0;
    // Linear release reaches exactly zero, so a note never ends on a step.
    return Held(gate) * (1.0 - r / _release);
}

}  // namespace sfxgen
