#pragma once

#include <cstddef>
#include <vector>

namespace sfxgen {

// A mono sample buffer at SAMPLE_RATE in the range -1..1, plus the finishing steps every clip gets.
class Sound {
public:
    Sound() = default;
    explicit Sound(double seconds);
    static Sound OfSamples(std::size_t count);

    std::size_t Length() const { return _samples.size(); }
    double Seconds() const;
    static double Time(std::size_t index);
    static std::size_t IndexOf(double seconds);

    double& operator[](std::size_t i) { return _samples[i]; }
    double operator[](std::size_t i) const { return _samples[i]; }
    const std::vector<double>& Samples() const { return _samples; }

    // Adds other, starting at the given time; the buffer grows to hold all of it.
    void Mix(const Sound& other, double atSeconds, double gain = 1.0);
    // Adds other, wrapping whatever runs past the end round to the start (for loops).
    void MixWrapped(const Sound& other, double atSeconds, double gain = 1.0);

    void Scale(double gain);
    double Peak() const;
    // Root mean square of the loudest stretch of the given length: what a listener hears as the
    // clip's level, unlike its peak (a click and a rumble may share a peak but not a loudness).
    double LoudestRms(double windowSeconds = 0.1) const;
    // Sets the loudness (LoudestRms, in dBFS) while keeping every sample within ceilingDb: the few
    // peaks that would pass the ceiling are rounded off by a soft knee.
    void NormaliseLoudness(double loudnessDb, double ceilingDb = -1.0);
    // Lets a ringing end die away: an exponential release over the last seconds that takes the end
    // down by depthDb, instead of a short fade that cuts the ring off while it is still heard.
    void Release(double seconds, double depthDb = 50.0);
    // Scales so the largest magnitude sits at peakDb (dBFS). A silent buffer stays silent.
    void Normalise(double peakDb);
    // High-passes at a few hertz so the clip carries no DC offset.
    // A short click is over before a high-pass settles, so whatever offset is left is subtracted too.
    void RemoveDc(double cutoffHz = 12.0);
    void FadeIn(double seconds);
    void FadeOut(double seconds);
    // Makes the sample at start the first one, moving what lay before it to the end.
    void Rotate(std::size_t start);
    void Resize(double seconds);

private:
    std::vector<double> _samples;
};

}  // namespace sfxgen

namespace sfxgen {

// Fills a new buffer of the given length with f(t) for every sample time t.
template <class F>
Sound Synthesise(double seconds, F&& f) {
    Sound s(seconds);
    for (std::size_t i = 0; i < s.Length(); ++i) s[i] = f(Sound::Time(i));
    return s;
}

}  // namespace sfxgen
