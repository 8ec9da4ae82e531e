/*
 * Turns the bytes of a WAV file into 16-bit samples, or says in Error why it cannot. Load reads
 * the whole file and passes it to Parse, then puts the path in front of any error. Parse checks
 * the outer header and walks the chunks in file order, taking the format first and returning at
 * the first data chunk. Fields read before a failure stay set, so callers must look at Error
 * first.
 */
#include "WavData.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Lowest byte first: 44 AC 00 00 in hex gives 44100. The caller must know that four bytes exist at
// the offset. The top byte is widened before its shift, since 0x80 or more would not fit a signed
// int.
std::uint32_t U32(const std::vector<unsigned char>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t U16(const std::vector<unsigned char>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

bool Tag(const std::vector<unsigned char>& b, std::size_t at, const char* tag) {
    return std::equal(tag, tag + 4, b.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

WavData WavData::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        WavData w;
        w.Error = path.string() + ": cannot open";
        return w;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WavData w = Parse(bytes);
    if (!w.Error.empty()) w.Error = path.string() + ": " + w.Error;
    return w;
}

WavData WavData::Parse(const std::vector<unsigned char>& b) {
    WavData w;
    if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) {
        w.Error = "not a RIFF/WAVE file";
        return w;
    }
    // The stored size leaves out the first 8 bytes, so a 100-byte file must say 92. A file cut
    // short fails here.
    if (U32(b, 4) != b.size() - 8) {
        w.Error = "RIFF size " + std::to_string(U32(b, 4)) + " does not match file size " +
                  std::to_string(b.size());
        return w;
    }
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        std::uint32_t size = U32(b, at + 4);
        std::size_t body = at + 8;
        // Compared with the bytes left, which cannot wrap because the loop condition keeps body
        // within the file.
        if (size > b.size() - body) {
            w.Error = "chunk at offset " + std::to_string(at) + " runs past the end of the file";
            return w;
        }
        if (Tag(b, at, "fmt ")) {
            if (size < 16) {
                w.Error = "fmt chunk too short";
                return w;
            }
            w.Format = U16(b, body);
            w.Channels = U16(b, body + 2);
            w.SampleRate = U32(b, body + 4);
            std::uint32_t byteRate = U32(b, body + 8);
            std::uint16_t blockAlign = U16(b, body + 12);
            w.BitsPerSample = U16(b, body + 14);
            // For 16-bit mono at 44100 Hz these must be 2 and 88200.
            if (blockAlign != w.Channels * w.BitsPerSample / 8 || byteRate != w.SampleRate * blockAlign) {
                w.Error = "inconsistent block align or byte rate";
                return w;
            }
            haveFormat = true;
        } else if (Tag(b, at, "data")) {
            if (!haveFormat) {
                w.Error = "data chunk before fmt chunk";
                return w;
            }
            if (w.Format != 1 || w.BitsPerSample != 16) {
                w.Error = "not 16-bit PCM";
                return w;
            }
            if (size % 2 != 0) {
                w.Error = "odd data size";
                return w;
            }
            w.Samples.resize(size / 2);
            for (std::size_t i = 0; i < w.Samples.size(); ++i)
                w.Samples[i] = static_cast<std::int16_t>(U16(b, body + 2 * i));
            return w;
        }
        // Chunks of other kinds are skipped. Odd bodies carry a padding byte, so a size of 5 moves
        // on by 8 + 5 + 1 = 14.
        at = body + size + (size & 1);
    }
    w.Error = "no data chunk";
    return w;
}
