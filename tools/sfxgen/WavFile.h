#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Music.h"
#include "Sound.h"

namespace sfxgen {

// 16-bit PCM WAV at SAMPLE_RATE, mono for effects and stereo for music.
class WavFile {
public:
    // Writes through a temporary file and renames it, so a failed run never leaves half a clip behind.
    // Returns false and fills error on failure.
    static bool Write(const std::filesystem::path& path, const Sound& sound, std::string& error);
    static bool Write(const std::filesystem::path& path, const StereoSound& sound, std::string& error);

private:
    static bool WriteChannels(const std::filesystem::path& path, const std::vector<const Sound*>& channels,
                              std::string& error);
};

}  // namespace sfxgen
