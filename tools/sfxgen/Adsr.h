#pragma once

namespace sfxgen {

// Attack-decay-sustain-release envelope for a key held for `gate` seconds.
class Adsr {
public:
    Adsr(double attack, double decay, double sustain, double release);

    // Level at time t after key-down; zero before and after the release has run out.
    double At(double t, double gate) const;
    // Seconds until the release has finished.
    double Length(double gate) const { return gate + _release; }

private:
    double Held(double t) const;

    double _attack, _decay, _sustain, _release;
};

}  // namespace sfxgen
