/*
 * Turns a seed into repeatable fractions below 1 by advancing and mixing a 64-bit state, then
 * scales them, so call order decides each result.
 */
#include "tools/artgen/Dice.h"

namespace artgen {

double Dice::Next() {
    // splitmix64
    unsigned long long z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) / 9007199254740992.0;
}

double Dice::Range(double a, double b) {
    return a + (b - a) * Next();
}

int Dice::Int(int n) {
    return n <= 0 ? 0 : static_cast<int>(Next() * n) % n;
}

}  // namespace artgen
