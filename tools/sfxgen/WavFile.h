#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Music.h"
#include "Sound.h"
#include "engine/core/Result.h"

namespace sfxgen {

// 16-bit PCM WAV at SAMPLE_RATE, mono for effects and stereo for music.
class WavFile {
public:
    // Writes through a temporary file and renames it, so a failed run never leaves half a clip behind.
    // On failure, says why.
    static engine::Result<> Write(const std::filesystem::path& path, const Sound& sound);
    static engine::Result<> Write(const std::filesystem::path& path, const StereoSound& sound);

private:
    static engine::Result<> WriteChannels(const std::filesystem::path& path,
                                          const std::vector<const Sound*>& channels);
};

}  // namespace sfxgen
