#pragma once

#include <filesystem>
#include <string>

#include "Sound.h"
#include "engine/core/Result.h"

namespace sfxgen {

// 16-bit PCM mono WAV at SAMPLE_RATE.
class WavFile {
public:
    // Writes through a temporary file and renames it, so a failed run never leaves half a clip behind.
    // On failure, says why.
    static engine::Result<> Write(const std::filesystem::path& path, const Sound& sound);
};

}  // namespace sfxgen
