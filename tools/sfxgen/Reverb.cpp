/*
 * Turns a stream of samples into its echo tail: five feedback delay lines run in parallel, and
 * their average then passes through three all-passes in series. The dry input is not in the
 * output. State carries over between calls.
 */
#include "Reverb.h"

#include <algorithm>

namespace sfxgen {

// Feedback ends up between 0.7 and 0.98, so each loop loses energy and the tail dies away;
// roomSize 0.8 gives 0.924.
Reverb::Reverb(double roomSize, double damping)
    : _feedback(0.7 + 0.28 * std::clamp(roomSize, 0.0, 1.0)), _damping(std::clamp(damping, 0.0, 0.95)) {
    // Mutually prime lengths keep the echoes from lining up into a metallic ring.
    for (std::size_t len : {1471u, 1601u, 1733u, 1867u, 1979u}) {
        Comb c;
        c.Line.assign(len, 0.0);
        _combs.push_back(c);
    }
    for (std::size_t len : {557u, 443u, 347u}) {
        AllPass a;
        a.Line.assign(len, 0.0);
        _allPasses.push_back(a);
    }
}

double Reverb::Process(double x) {
    double sum = 0.0;
    for (Comb& c : _combs) {
        // Reading before overwriting the same slot makes the delay the full line length.
        double out = c.Line[c.Pos];
        c.Store = out * (1.0 - _damping) + c.Store * _damping;
        c.Line[c.Pos] = x + c.Store * _feedback;
        if (++c.Pos == c.Line.size()) c.Pos = 0;
        sum += out;
    }
    double y = sum / static_cast<double>(_combs.size());
    for (AllPass& a : _allPasses) {
        double delayed = a.Line[a.Pos];
        double in = y + 0.5 * delayed;
        a.Line[a.Pos] = in;
        if (++a.Pos == a.Line.size()) a.Pos = 0;
        y = delayed - 0.5 * in;
    }
    return y;
}

}  // namespace sfxgen
