#pragma once

#include <algorithm>
#include <cmath>

// Small helpers shared by the instruments and recipes: time curves, pitch and level conversions.
namespace sfxgen {

constexpr int SAMPLE_RATE = 44100;
constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2.0 * PI;

inline double Clamp01(double x) {
    return std::clamp(x, 0.0, 1.0);
}

inline double Lerp(double a, double b, double k) {
    return a + (b - a) * k;
}

// Exponential decay with time constant tau (reaches 1/e after tau seconds).
inline double Decay(double t, double tau) {
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}

// Frequency glide from f0 to f1 over dur seconds, even in pitch (exponential in Hz), then held.
inline double ExpSweep(double f0, double f1, double t, double dur) {
    return f0 * std::pow(f1 / f0, Clamp01(t / dur));
}

// Linear ramp from a to b over dur seconds, then held.
inline double LinSweep(double a, double b, double t, double dur) {
    return Lerp(a, b, Clamp01(t / dur));
}

// Smooth 0..1 window that rises over [0, rise] and falls over [len - fall, len].
inline double Window(double t, double len, double rise, double fall) {
    if (t < 0.0 || t > len) return 0.0;
    double up = rise > 0.0 ? Clamp01(t / rise) : 1.0;
    double down = fall > 0.0 ? Clamp01((len - t) / fall) : 1.0;
    auto smooth = [](double x) { return x * x * (3.0 - 2.0 * x); };
    return smooth(up) * smooth(down);
}

inline double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

inline double DbToGain(double db) {
    return std::pow(10.0, db / 20.0);
}

// Gentle saturation: unity slope near zero, never beyond +-1.
inline double SoftClip(double x) {
    return std::tanh(x);
}

}  // namespace sfxgen
