#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

uint16_t Le16(const uint8_t* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint64_t Le64(const uint8_t* p) {
    return uint64_t(Le32(p)) | (uint64_t(Le32(p + 4)) << 32);
}

std::string ChunkName(const uint8_t* p) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += (p[i] >= 32 && p[i] < 127) ? char(p[i]) : '?';
    return s;
}

struct Header {
    AudioClip::Format format = AudioClip::Format::WAV;
    int frequency = 0;
    int channels = 0;
    int64_t samples = 0;
};

// `n` is the file's size; only its first `have` bytes may be at hand (the header of a clip
// that is not played yet): then chunks past them are taken on trust once fmt and data are seen,
// and *short is set when the header itself lies beyond them.
bool ReadWav(const uint8_t* d, size_t n, Header& h, std::string& why, size_t have = SIZE_MAX,
             bool* shortRead = nullptr) {
    have = std::min(have, n);
    if (have < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        why = "not a WAV file (no RIFF/WAVE header)";
        if (shortRead && have < n) *shortRead = true;
        return false;
    }
    bool haveFmt = false, haveData = false;
    int tag = 0, bits = 0, blockAlign = 0;
    uint32_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= n) {
        if (have < n && (pos + 8 > have || (std::memcmp(d + pos, "fmt ", 4) == 0 && pos + 8 + 40 > have))) {
            if (haveFmt && haveData) break;
            why = "the header goes on past the bytes read";
            if (shortRead) *shortRead = true;
            return false;
        }
        uint32_t size = Le32(d + pos + 4);
        size_t body = pos + 8;
        std::string name = ChunkName(d + pos);
        if (size > n - body) {
            why = "the \"" + name + "\" chunk at offset " + std::to_string(pos) + " claims " +
                  std::to_string(size) + " bytes but only " + std::to_string(n - body) +
                  " remain (truncated file?)";
            return false;
        }
        if (name == "fmt ") {
            if (size < 16) {
                why = "the fmt chunk at offset " + std::to_string(pos) + " is too short (" +
                      std::to_string(size) + " bytes)";
                return false;
            }
            tag = Le16(d + body);
            h.channels = Le16(d + body + 2);
            h.frequency = static_cast<int>(std::min<uint32_t>(Le32(d + body + 4), 1u << 30));
            blockAlign = Le16(d + body + 12);
            bits = Le16(d + body + 14);
            if (tag == 0xFFFE && size >= 40) tag = Le16(d + body + 24);  // extensible: the sub-format
            haveFmt = true;
        } else if (name == "data" && !haveData) {
            dataSize = size;
            haveData = true;
        }
        pos = body + size + (size & 1);
    }
    if (!haveFmt) {
        why = "no fmt chunk";
        return false;
    }
    if (!haveData) {
        why = "no data chunk";
        return false;
    }
    bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = tag == 3 && (bits == 32 || bits == 64);
    if (!pcm && !flt) {
        why = "unsupported encoding (format " + std::to_string(tag) + ", " + std::to_string(bits) +
              " bits); use PCM or float samples";
        return false;
    }
    if (h.channels < 1 || h.channels > 8) {
        why = "unsupported channel count " + std::to_string(h.channels);
        return false;
    }
    if (h.frequency < 1000 || h.frequency > 384000) {
        why = "implausible sample rate " + std::to_string(h.frequency) + " Hz";
        return false;
    }
    if (blockAlign != h.channels * bits / 8) {
        why = "the block size " + std::to_string(blockAlign) + " does not match " +
              std::to_string(h.channels) + " channels of " + std::to_string(bits) + " bits";
        return false;
    }
    h.format = AudioClip::Format::WAV;
    h.samples = dataSize / static_cast<uint32_t>(blockAlign);
    return true;
}

// Ogg pages carry a CRC-32 (polynomial 0x04c11db7, not reflected) over the page with its own
// checksum field zeroed.
uint32_t OggCrc(const uint8_t* p, size_t n) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : (r << 1);
            t[i] = r;
        }
        return t;
    }();
    uint32_t crc = 0;
    for (size_t i = 0; i < n; ++i) {
        uint8_t b = (i >= 22 && i < 26) ? 0 : p[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xff];
    }
    return crc;
}

bool ReadOgg(const uint8_t* d, size_t n, Header& h, std::string& why) {
    size_t pos = 0;
    uint32_t serial = 0;
    bool first = true;
    int64_t last = -1;
    while (pos < n) {
        std::string at = " at offset " + std::to_string(pos);
        if (n - pos < 27) {
            why = "the Ogg page header" + at + " is cut short (truncated file?)";
            return false;
        }
        if (std::memcmp(d + pos, "OggS", 4) != 0) {
            why = pos == 0 ? "not an Ogg file" : "no Ogg page" + at + " (damaged file?)";
            return false;
        }
        if (d[pos + 4] != 0) {
            why = "unknown Ogg version " + std::to_string(d[pos + 4]) + at;
            return false;
        }
        size_t segments = d[pos + 26];
        if (n - pos < 27 + segments) {
            why = "the Ogg page" + at + " is cut short (truncated file?)";
            return false;
        }
        size_t bodySize = 0;
        for (size_t i = 0; i < segments; ++i) bodySize += d[pos + 27 + i];
        size_t pageSize = 27 + segments + bodySize;
        if (n - pos < pageSize) {
            why = "the Ogg page" + at + " ends past the end of the file (truncated file?)";
            return false;
        }
        if (OggCrc(d + pos, pageSize) != Le32(d + pos + 22)) {
            why = "the Ogg page" + at + " is damaged (checksum mismatch)";
            return false;
        }
        const uint8_t* body = d + pos + 27 + segments;
        if (first) {
            if (bodySize < 30 || body[0] != 1 || std::memcmp(body + 1, "vorbis", 6) != 0) {
                why = "not Ogg Vorbis (the first packet is no Vorbis identification header)";
                return false;
            }
            h.channels = body[11];
            h.frequency = static_cast<int>(std::min<uint32_t>(Le32(body + 12), 1u << 30));
            serial = Le32(d + pos + 14);
            first = false;
        } else if (Le32(d + pos + 14) == serial) {
            uint64_t granule = Le64(d + pos + 6);
            if (granule != ~uint64_t(0)) last = static_cast<int64_t>(std::min<uint64_t>(granule, INT64_MAX));
        }
        pos += pageSize;
    }
    if (h.channels < 1 || h.channels > 8 || h.frequency < 1000 || h.frequency > 384000) {
        why = "implausible Vorbis stream (" + std::to_string(h.channels) + " channels at " +
              std::to_string(h.frequency) + " Hz)";
        return false;
    }
    h.format = AudioClip::Format::OGG;
    h.samples = last > 0 ? last : 0;
    return true;
}

std::shared_ptr<Asset> LoadClip(const std::string& path, std::string& error) {
    auto file = Resources::FindFile(path, ".wav");
    if (!file) file = Resources::FindFile(path, ".ogg");
    if (!file) {
        error = "no sound \"" + path + "\" (looked for " + path + ".wav and " + path + ".ogg)";
        return nullptr;
    }
    // A headless run plays nothing: the header gives the length, and the samples are only
    // read (and checked) if a device ever plays the clip.
    if (Platform::Options().headless)
        if (auto clip = AudioClip::FromHeader(*file)) return clip;
    std::string bytes;
    if (!Resources::ReadFile(*file, bytes, error)) return nullptr;
    return AudioClip::FromBytes(std::move(bytes), *file, error, !Platform::Options().headless);
}

struct Registration {
    Registration() {
        Resources::RegisterLoader<AudioClip>({".wav", ".ogg"}, LoadClip);
        ContentCheck::AddKind(".wav", typeid(AudioClip));
        ContentCheck::AddKind(".ogg", typeid(AudioClip));
    }
} g_registration;

}  // namespace

AudioClip::~AudioClip() {
    if (_chunk) Mix_FreeChunk(_chunk);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string bytes, const std::string& fileName,
                                                std::string& error, bool checkSamples) {
    const auto* d = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t n = bytes.size();
    Header h;
    std::string why;
    bool ok;
    if (n > 0x7fffffff) {
        ok = false;
        why = "too large for a sound (" + std::to_string(n) + " bytes)";
    } else if (n >= 4 && std::memcmp(d, "OggS", 4) == 0) {
        ok = ReadOgg(d, n, h, why);
    } else if (n >= 4 && std::memcmp(d, "RIFF", 4) == 0) {
        ok = ReadWav(d, n, h, why);
        if (ok && checkSamples) {
            // The window system's own reader is the one the mixer uses: it must agree.
            SDL_AudioSpec decoded;
            Uint8* buf = nullptr;
            Uint32 len = 0;
            SDL_RWops* rw = SDL_RWFromConstMem(d, static_cast<int>(n));
            if (!SDL_LoadWAV_RW(rw, 1, &decoded, &buf, &len)) {
                why = std::string("the samples cannot be read: ") + SDL_GetError();
                ok = false;
            }
            SDL_FreeWAV(buf);
        }
    } else {
        ok = false;
        why = n == 0 ? "the file is empty" : "neither a WAV nor an Ogg Vorbis file";
    }
    if (!ok) {
        error = fileName + ": " + why;
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->_bytes = std::move(bytes);
    clip->_fileName = fileName;
    clip->_format = h.format;
    clip->_frequency = h.frequency;
    clip->_channels = h.channels;
    clip->_samples = h.samples;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromHeader(const std::string& fileName) {
    std::FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f) return nullptr;
    uint8_t head[4096];
    size_t have = std::fread(head, 1, sizeof head, f);
    long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    std::fclose(f);
    if (size < 0 || static_cast<size_t>(size) < have || size > 0x7fffffff) return nullptr;
    Header h;
    std::string why;
    bool shortRead = false;
    // Anything unusual (an Ogg file, a damaged header) takes the full read and its message.
    if (have < 4 || std::memcmp(head, "RIFF", 4) != 0 ||
        !ReadWav(head, static_cast<size_t>(size), h, why, have, &shortRead))
        return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->_fileName = fileName;
    clip->_onDisk = true;
    clip->_format = h.format;
    clip->_frequency = h.frequency;
    clip->_channels = h.channels;
    clip->_samples = h.samples;
    return clip;
}

Mix_Chunk* AudioClip::MixerChunk(int deviceGeneration) {
    if (_chunk && _chunkGeneration == deviceGeneration) return _chunk;
    if (_chunk) {
        Mix_FreeChunk(_chunk);  // made for a device that has since closed
        _chunk = nullptr;
    }
    if (_decodeFailed) return nullptr;
    if (_onDisk) {
        std::string error;
        if (!Resources::ReadFile(_fileName, _bytes, error)) {
            _decodeFailed = true;
            Debug::LogError(error);
            return nullptr;
        }
        _onDisk = false;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
    _chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!_chunk) {
        _decodeFailed = true;
        Debug::LogError(_fileName + ": the mixer cannot decode it: " + Mix_GetError());
        return nullptr;
    }
    _chunkGeneration = deviceGeneration;
    return _chunk;
}

}  // namespace engine
