#pragma once
// A sound: the resource "<path>" is the file <path>.wav (PCM or float) or <path>.ogg (Ogg
// Vorbis). Loading reads and checks the file header (its length comes from there, so a
// headless run without a sound device still knows how long every clip plays); the samples
// are decoded for the mixer the first time the clip is played on a real device.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Result.h"

struct Mix_Chunk;

namespace engine {

class AudioClip final : public Asset {
public:
    enum class Format { WAV, OGG };

    ~AudioClip() override;

    float length() const { return _frequency > 0 ? static_cast<float>(double(_samples) / _frequency) : 0.0f; }
    double lengthAsDouble() const { return _frequency > 0 ? double(_samples) / _frequency : 0.0; }
    int64_t samples() const { return _samples; }  // sample frames (per channel)
    int frequency() const { return _frequency; }
    int channels() const { return _channels; }
    Format format() const { return _format; }

    // A clip from the bytes of a .wav or .ogg file (recognised by content), or a message naming
    // `fileName` and the offset of the fault. `checkSamples` also has the WAV samples read once
    // as the mixer will (a run that plays nothing skips that).
    static Result<std::shared_ptr<AudioClip>> FromBytes(std::string bytes, const std::string& fileName,
                                                        bool checkSamples = true);

    // A clip known by its header alone, its samples read from the file on first play; null
    // when the header cannot be told from the first bytes (read the whole file then).
    static std::shared_ptr<AudioClip> FromHeader(const std::string& fileName);

    // The mixer's decoded copy, made on first use for the open device; null (logged once) if
    // the mixer cannot decode the file.
    Mix_Chunk* MixerChunk(int deviceGeneration);

private:
    std::string _bytes;
    std::string _fileName;
    Format _format = Format::WAV;
    int _frequency = 0;
    int _channels = 0;
    int64_t _samples = 0;
    Mix_Chunk* _chunk = nullptr;
    int _chunkGeneration = -1;
    bool _decodeFailed = false;
    bool _onDisk = false;  // the samples are still in the file
};

}  // namespace engine
