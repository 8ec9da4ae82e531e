#pragma once

#include <filesystem>
#include <string>

#include "Sound.h"

namespace sfxgen {

// 16-bit PCM mono WAV at SAMPLE_RATE.
class WavFile {
public:
    // Writes through a temporary file and renames it, so a failed run never leaves half a clip behind.
    // Returns false and fills error on failure.
    static bool Write(const std::filesystem::path& path, const Sound& sound, std::string& error);
};

}  // namespace sfxgen
