#pragma once

namespace sfxgen {

// Second-order filter (the usual cookbook low-pass, high-pass and band-pass), retunable for sweeps.
class Biquad {
public:
    enum class TYPE { LOW_PASS, HIGH_PASS, BAND_PASS };

    static Biquad LowPass(double hz, double q = 0.7071);
    static Biquad HighPass(double hz, double q = 0.7071);
    // Unity gain at the centre frequency; higher q rings longer.
    static Biquad BandPass(double hz, double q);

    void Set(double hz, double q);
    double Process(double x);

private:
    Biquad(TYPE type, double hz, double q);

    TYPE _type;
    double _b0 = 0.0, _b1 = 0.0, _b2 = 0.0, _a1 = 0.0, _a2 = 0.0;
    double _x1 = 0.0, _x2 = 0.0, _y1 = 0.0, _y2 = 0.0;
};

}  // namespace sfxgen
