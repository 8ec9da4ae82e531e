/*
 * Turns one or two sample buffers into a complete WAV image in memory and hands it to
 * WriteFileAtomic in a single call. Both Write overloads pass pointers to their channels to
 * WriteChannels, which emits the header and then the interleaved samples. The header holds sizes
 * that depend on the sample count, so they are computed before any byte is appended.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>
#include <vector>

#include "Dsp.h"
#include "engine/io/AtomicFile.h"

namespace sfxgen {

namespace {

// Low byte first, as WAV requires, whatever the byte order of the host: 0x1234 is stored as 34 12.
void PutU16(std::vector<unsigned char>& out, std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void PutU32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
}

void PutTag(std::vector<unsigned char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

engine::Result<> WavFile::Write(const std::filesystem::path& path, const Sound& sound) {
    return WriteChannels(path, {&sound});
}

engine::Result<> WavFile::Write(const std::filesystem::path& path, const StereoSound& sound) {
    // WriteChannels takes the frame count from the first channel and indexes the others with it,
    // so a shorter right channel would be read past its end.
    if (sound.Left.Length() != sound.Right.Length())
        return engine::Result<>::Failure(path.string() + ": the two channels differ in length");
    return WriteChannels(path, {&sound.Left, &sound.Right});
}

engine::Result<> WavFile::WriteChannels(const std::filesystem::path& path,
                                        const std::vector<const Sound*>& sounds) {
    const auto channels = static_cast<std::uint16_t>(sounds.size());
    constexpr std::uint16_t bits = 16;
    // Bytes per frame across the channels: 2 for mono, 4 for stereo.
    const std::uint32_t blockAlign = channels * bits / 8;
    const std::size_t frames = sounds.front()->Length();
    const std::uint64_t dataBytes = static_cast<std::uint64_t>(frames) * blockAlign;
    // The RIFF size field is 32 bits wide and counts the data plus 36 header bytes: 4 for WAVE, 24
    // for the format chunk and 8 for the data chunk's header.
    if (dataBytes > 0xFFFFFFFFull - 36)
        return engine::Result<>::Failure(path.string() + ": sound too long for a WAV file");

    std::vector<unsigned char> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    PutU32(bytes, static_cast<std::uint32_t>(36 + dataBytes));
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutU32(bytes, 16);
    PutU16(bytes, 1);  // PCM
    PutU16(bytes, channels);
    PutU32(bytes, SAMPLE_RATE);
    PutU32(bytes, SAMPLE_RATE * blockAlign);
    PutU16(bytes, blockAlign);
    PutU16(bytes, bits);
    PutTag(bytes, "data");
    PutU32(bytes, static_cast<std::uint32_t>(dataBytes));
    for (std::size_t i = 0; i < frames; ++i) {
        for (const Sound* sound : sounds) {
            // Clamping first keeps the result within -32767..32767, so the narrowing to 16 bits
            // cannot wrap.
            long v = std::lround(std::clamp((*sound)[i], -1.0, 1.0) * 32767.0);
            PutU16(bytes, static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
        }
    }

    return engine::WriteFileAtomic(
        path.string(), std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace sfxgen
