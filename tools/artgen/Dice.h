#pragma once

namespace artgen {

// Small deterministic random source so every build draws the same pictures.
class Dice {
public:
    explicit Dice(unsigned long long seed) : _state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double Next();                     // [0, 1)
    double Range(double a, double b);  // [a, b)
    int Int(int n);                    // [0, n)

private:
    unsigned long long _state;
};

}  // namespace artgen
