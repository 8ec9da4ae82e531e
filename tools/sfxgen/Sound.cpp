/*
 * Builds and finishes sample buffers: times in seconds become sample indices through IndexOf,
 * sounds are added together, and gain, filtering and fades are applied in place. The methods share
 * the one vector _samples, so the order of calls shows in the result. RemoveDc shifts the whole
 * buffer by its mean, so a fade meant to reach zero has to come after it, while scaling keeps
 * those zeros.
 */
#include "Sound.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"
#include "OnePole.h"

namespace sfxgen {

Sound::Sound(double seconds) : _samples(IndexOf(seconds), 0.0) {}

Sound Sound::OfSamples(std::size_t count) {
    Sound s;
    s._samples.assign(count, 0.0);
    return s;
}

double Sound::Seconds() const {
    return static_cast<double>(_samples.size()) / SAMPLE_RATE;
}

double Sound::Time(std::size_t index) {
    return static_cast<double>(index) / SAMPLE_RATE;
}

std::size_t Sound::IndexOf(double seconds) {
    // Zero and negative times map to index 0, since a negative count would wrap to a huge
    // std::size_t.
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * SAMPLE_RATE));
}

void Sound::Mix(const Sound& other, double atSeconds, double gain) {
    std::size_t start = IndexOf(atSeconds);
    if (start + other.Length() > _samples.size()) _samples.resize(start + other.Length(), 0.0);
    for (std::size_t i = 0; i < other.Length(); ++i) _samples[start + i] += gain * other._samples[i];
}

void Sound::MixWrapped(const Sound& other, double atSeconds, double gain) {
    if (_samples.empty()) return;
    std::size_t n = _samples.size();
    // In a buffer of 10, a 5-sample sound starting at index 8 lands on 8, 9, 0, 1 and 2.
    std::size_t pos = IndexOf(atSeconds) % n;
    for (std::size_t i = 0; i < other.Length(); ++i) {
        _samples[pos] += gain * other._samples[i];
        if (++pos == n) pos = 0;
    }
}

void Sound::Scale(double gain) {
    for (double& x : _samples) x *= gain;
}

double Sound::Peak() const {
    double peak = 0.0;
    for (double x : _samples) peak = std::max(peak, std::abs(x));
    return peak;
}

void Sound::Normalise(double peakDb) {
    double peak = Peak();
    if (peak <= 0.0) return;
    Scale(DbToGain(peakDb) / peak);
}

double Sound::LoudestRms(double windowSeconds) const {
    if (_samples.empty()) return 0.0;
    // A clip shorter than the window is measured whole, and the lower bound of 1 keeps the
    // division below defined.
    std::size_t window = std::clamp<std::size_t>(IndexOf(windowSeconds), 1, _samples.size());
    double sum = 0.0, loudest = 0.0;
    for (std::size_t i = 0; i < _samples.size(); ++i) {
        sum += _samples[i] * _samples[i];
        // Dropping the square that leaves the window keeps this a running sum, so the cost does
        // not grow with the window length.
        if (i >= window) sum -= _samples[i - window] * _samples[i - window];
        if (i + 1 >= window) loudest = std::max(loudest, sum);
    }
    return std::sqrt(std::max(loudest, 0.0) / static_cast<double>(window));
}

void Sound::NormaliseLoudness(double loudnessDb, double ceilingDb) {
    const double ceiling = DbToGain(ceilingDb);
    const double knee = 0.6 * ceiling;
    // Limiting lowers the loudness a little, so measure again and go once more.
    for (int pass = 0; pass < 3; ++pass) {
        double rms = LoudestRms();
        if (rms <= 0.0) return;
        Scale(DbToGain(loudnessDb) / rms);
        for (double& x : _samples) {
            double a = std::abs(x);
            if (a <= knee) continue;
            // Above the knee the excess is squeezed by tanh, which stays below 1 and joins the
            // straight part without a kink. With a ceiling of 1.0 the knee is 0.6, and a sample of
            // 1.0 becomes 0.6 + 0.4 * tanh(1), about 0.905.
            double over = (a - knee) / (ceiling - knee);
            x = std::copysign(knee + (ceiling - knee) * std::tanh(over), x);
        }
    }
}

void Sound::Release(double seconds, double depthDb) {
    std::size_t n = std::min(IndexOf(seconds), _samples.size());
    if (n == 0) return;
    std::size_t start = _samples.size() - n;
    // The log of the end gain makes the decay even in decibels: with a depth of 50, the halfway
    // point is 25 dB down.
    const double rate = std::log(DbToGain(-depthDb));
    for (std::size_t i = 0; i < n; ++i) _samples[start + i] *= std::exp(rate * static_cast<double>(i) / n);
}

void Sound::RemoveDc(double cutoffHz) {
    OnePole hp = OnePole::HighPass(cutoffHz);
    for (double& x : _samples) x = hp.Process(x);
    if (_samples.empty()) return;
    double mean = 0.0;
    for (double x : _samples) mean += x;
    mean /= static_cast<double>(_samples.size());
    for (double& x : _samples) x -= mean;
}

void Sound::FadeIn(double seconds) {
    std::size_t n = std::min(IndexOf(seconds), _samples.size());
    for (std::size_t i = 0; i < n; ++i) {
        double k = static_cast<double>(i) / static_cast<double>(n);
        _samples[i] *= k * k;
    }
}

void Sound::FadeOut(double seconds) {
    std::size_t n = std::min(IndexOf(seconds), _samples.size());
    std::size_t len = _samples.size();
    // The last sample lands exactly on zero so playback ends without a step.
    for (std::size_t i = 0; i < n; ++i) {
        double k = static_cast<double>(i) / static_cast<double>(n);
        _samples[len - 1 - i] *= k * k;
    }
}

void Sound::Rotate(std::size_t start) {
    if (_samples.empty()) return;
    // The modulo turns a start equal to the length into no rotation.
    std::rotate(_samples.begin(), _samples.begin() + static_cast<std::ptrdiff_t>(start % _samples.size()),
                _samples.end());
}

void Sound::Resize(double seconds) {
    _samples.resize(IndexOf(seconds), 0.0);
}

}  // namespace sfxgen
