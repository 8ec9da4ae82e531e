#pragma once

#include <vector>

// A ring of pre-drawn uniform numbers in [0, 1], handed out one after another. It owns no
// generator: Init fills it from the shared random source as it stands at that moment.
class MyRandom {
public:
    void Init();
    // The next buffered number; the sequence repeats every 257 reads until Init runs again.
    float Value();

    int MaxBuffer() const { return _maxBuffer; }
    bool IsInitialized() const { return !_random.empty(); }

private:
    int _maxBuffer = 256;
    std::vector<float> _random;
    int _index = 0;
};
