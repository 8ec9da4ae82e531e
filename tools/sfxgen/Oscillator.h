#pragma once

namespace sfxgen {

// A phase accumulator with the basic waveforms. The hard-edged shapes are band-limited at their
// jumps, so high notes and sweeps do not alias into whistles.
class Oscillator {
public:
    explicit Oscillator(double phase = 0.0) : _phase(phase) {}

    double Sine(double hz);
    // Phase modulation by pm radians: with another oscillator as pm this is simple FM.
    double Sine(double hz, double pm);
    double Saw(double hz);
    double Square(double hz) { return Pulse(hz, 0.5); }
    double Pulse(double hz, double width);
    double Triangle(double hz);

private:
    double Advance(double hz);

    double _phase;
};

}  // namespace sfxgen
