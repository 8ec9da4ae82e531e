#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A WAV file as the game's audio loader will see it, read strictly so a malformed header fails here
// rather than as a silent clip in the game.
struct WavData {
    std::uint16_t Format = 0;
    std::uint16_t Channels = 0;
    std::uint32_t SampleRate = 0;
    std::uint16_t BitsPerSample = 0;
    std::vector<std::int16_t> Samples;
    std::string Error;  // empty when the file was read cleanly

    static WavData Load(const std::filesystem::path& path);
    static WavData Parse(const std::vector<unsigned char>& bytes);

    std::size_t Frames() const { return Channels ? Samples.size() / Channels : 0; }
    double Seconds() const { return SampleRate ? static_cast<double>(Frames()) / SampleRate : 0.0; }
    // Full scale = 1. Sample(i) reads the interleaved data as it lies (the whole clip for mono);
    // At(frame, channel) reads one channel.
    double Sample(std::size_t i) const { return Samples[i] / 32768.0; }
    double At(std::size_t frame, int channel) const { return Samples[frame * Channels + channel] / 32768.0; }
};
