#pragma once

#include <vector>

namespace sfxgen {

// A small room: parallel damped combs into series all-passes. Gives the music some air.
class Reverb {
public:
    Reverb(double roomSize = 0.8, double damping = 0.3);

    double Process(double x);

private:
    struct Comb {
        std::vector<double> Line;
        std::size_t Pos = 0;
        double Store = 0.0;
    };
    struct AllPass {
        std::vector<double> Line;
        std::size_t Pos = 0;
    };

    std::vector<Comb> _combs;
    std::vector<AllPass> _allPasses;
    double _feedback;
    double _damping;
};

}  // namespace sfxgen
