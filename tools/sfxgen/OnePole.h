#pragma once

namespace sfxgen {

// First-order low- or high-pass; cheap enough to retune every sample.
class OnePole {
public:
    static OnePole LowPass(double cutoffHz);
    static OnePole HighPass(double cutoffHz);

    void SetCutoff(double cutoffHz);
    double Process(double x);

private:
    explicit OnePole(bool highPass, double cutoffHz);

    bool _highPass;
    double _a = 0.0;
    double _low = 0.0;
};

}  // namespace sfxgen
