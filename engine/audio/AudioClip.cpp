/*
 * Turns sound files into clips: checks the header, takes length, rate and channel count from it,
 * and leaves decoding for the mixer until a clip is first played. LoadClip, registered for both
 * extensions, tries FromHeader in a headless run and otherwise, or when that gives null, goes
 * through FromBytes. Both rely on ReadWav, and FromBytes also on ReadOgg. The file's bytes stay in
 * the clip, because MixerChunk decodes from them again when the device generation has changed; a
 * clip made from its header alone fetches them on its first MixerChunk call.
 */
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
// The casts come before the shifts because a byte of 128 or more shifted left by 24 would not fit
// in an int. The bytes 44 AC 00 00 (hex) give 0xAC44, which is 44100.
uint32_t Le32(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
uint64_t Le64(const uint8_t* p) {
    return uint64_t(Le32(p)) | (uint64_t(Le32(p + 4)) << 32);
}

// Bytes outside printable ASCII become '?', so a damaged name cannot put control characters into
// an error text. The result is always four characters long, which is why "fmt " is compared with
// its trailing space.
std::string ChunkName(const uint8_t* p) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += (p[i] >= 32 && p[i] < 127) ? char(p[i]) : '?';
    return s;
}

// What both readers hand back. The zero defaults fail the range checks, so a header that was never
// filled in cannot pass as a valid one.
struct Header {
    AudioClip::Format format = AudioClip::Format::WAV;
    int frequency = 0;
    int channels = 0;
    int64_t samples = 0;
};

// `n` is the file's size; only its first `have` bytes may be at hand (the header of a clip
// that is not played yet): then chunks past them are taken on trust once fmt and data are seen,
// and *short is set when the header itself lies beyond them.
Result<Header> ReadWav(const uint8_t* d, size_t n, size_t have = SIZE_MAX, bool* shortRead = nullptr) {
    Header h;
    // Callers that hold the whole file leave this at SIZE_MAX; capping it at n makes have < n mean
    // exactly that some bytes are not at hand.
    have = std::min(have, n);
    if (have < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        if (shortRead && have < n) *shortRead = true;
        return Result<Header>::Failure("not a WAV file (no RIFF/WAVE header)");
    }
    bool haveFmt = false, haveData = false;
    int tag = 0, bits = 0, blockAlign = 0;
    uint32_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= n) {
        // Stops before reading past the bytes at hand. A fmt chunk must have 40 bytes of body
        // there, since the sub-format of an extensible one is read from offset 24.
        if (have < n && (pos + 8 > have || (std::memcmp(d + pos, "fmt ", 4) == 0 && pos + 8 + 40 > have))) {
            if (haveFmt && haveData) break;
            if (shortRead) *shortRead = true;
            return Result<Header>::Failure("the header goes on past the bytes read");
        }
        uint32_t size = Le32(d + pos + 4);
        size_t body = pos + 8;
        std::string name = ChunkName(d + pos);
        // The subtraction cannot wrap, as the loop condition keeps body at or below n, whereas
        // body + size could overflow where size_t has 32 bits.
        if (size > n - body) {
            return Result<Header>::Failure("the \"" + name + "\" chunk at offset " + std::to_string(pos) +
                                           " claims " + std::to_string(size) + " bytes but only " +
                                           std::to_string(n - body) + " remain (truncated file?)");
        }
        if (name == "fmt ") {
            if (size < 16) {
                return Result<Header>::Failure("the fmt chunk at offset " + std::to_string(pos) +
                                               " is too short (" + std::to_string(size) + " bytes)");
            }
            tag = Le16(d + body);
            h.channels = Le16(d + body + 2);
            // The cap keeps the value positive as an int; a rate that large is refused by the
            // range check below.
            h.frequency = static_cast<int>(std::min<uint32_t>(Le32(d + body + 4), 1u << 30));
            blockAlign = Le16(d + body + 12);
            bits = Le16(d + body + 14);
            if (tag == 0xFFFE && size >= 40) tag = Le16(d + body + 24);  // extensible: the sub-format
            haveFmt = true;
        } else if (name == "data" && !haveData) {
            // Only the first data chunk sets the length.
            dataSize = size;
            haveData = true;
        }
        // Chunks start at even offsets, so an odd one is followed by a pad byte: a body of 5 bytes
        // moves on by 6.
        pos = body + size + (size & 1);
    }
    if (!haveFmt) {
        return Result<Header>::Failure("no fmt chunk");
    }
    if (!haveData) {
        return Result<Header>::Failure("no data chunk");
    }
    bool pcm = tag == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool flt = tag == 3 && (bits == 32 || bits == 64);
    if (!pcm && !flt) {
        return Result<Header>::Failure("unsupported encoding (format " + std::to_string(tag) + ", " +
                                       std::to_string(bits) + " bits); use PCM or float samples");
    }
    if (h.channels < 1 || h.channels > 8) {
        return Result<Header>::Failure("unsupported channel count " + std::to_string(h.channels));
    }
    if (h.frequency < 1000 || h.frequency > 384000) {
        return Result<Header>::Failure("implausible sample rate " + std::to_string(h.frequency) + " Hz");
    }
    // Together with the checks above this rules out a blockAlign of zero, which the division below
    // depends on. Stereo at 16 bits must give 2 * 16 / 8 = 4.
    if (blockAlign != h.channels * bits / 8) {
        return Result<Header>::Failure("the block size " + std::to_string(blockAlign) + " does not match " +
                                       std::to_string(h.channels) + " channels of " + std::to_string(bits) +
                                       " bits");
    }
    h.format = AudioClip::Format::WAV;
    // Counts frames: 176400 data bytes in blocks of 4 make 44100 frames, one second at 44100 Hz.
    // The integer division drops a partial block at the end.
    h.samples = dataSize / static_cast<uint32_t>(blockAlign);
    return Result<Header>::Success(h);
}

// Ogg pages carry a CRC-32 (polynomial 0x04c11db7, not reflected) over the page with its own
// checksum field zeroed.
uint32_t OggCrc(const uint8_t* p, size_t n) {
    // Built once, on the first call; each entry is the effect of one byte after eight shift steps,
    // highest bit first.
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
        // Bytes 22 to 25 are the checksum field, fed in as zero so that the page need not be
        // copied or changed.
        uint8_t b = (i >= 22 && i < 26) ? 0 : p[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xff];
    }
    return crc;
}

// Walks the file page by page and refuses it at the first page that is cut short or fails its
// checksum. The first page supplies channels, rate and stream serial; the last usable granule
// position of that stream becomes the length, so a final position of 96000 at 48000 Hz lasts two
// seconds.
Result<Header> ReadOgg(const uint8_t* d, size_t n) {
    Header h;
    size_t pos = 0;
    uint32_t serial = 0;
    bool first = true;
    int64_t last = -1;
    while (pos < n) {
        std::string at = " at offset " + std::to_string(pos);
        if (n - pos < 27) {
            return Result<Header>::Failure("the Ogg page header" + at + " is cut short (truncated file?)");
        }
        if (std::memcmp(d + pos, "OggS", 4) != 0) {
            return Result<Header>::Failure(pos == 0 ? "not an Ogg file"
                                                    : "no Ogg page" + at + " (damaged file?)");
        }
        if (d[pos + 4] != 0) {
            return Result<Header>::Failure("unknown Ogg version " + std::to_string(d[pos + 4]) + at);
        }
        // The segment table follows the 27 fixed bytes with one length byte per segment, so its
        // presence is checked before it is summed.
        size_t segments = d[pos + 26];
        if (n - pos < 27 + segments) {
            return Result<Header>::Failure("the Ogg page" + at + " is cut short (truncated file?)");
        }
        size_t bodySize = 0;
        for (size_t i = 0; i < segments; ++i) bodySize += d[pos + 27 + i];
        // Segment lengths 255, 255 and 10 give a body of 520 bytes and a page of 27 + 3 + 520 =
        // 550.
        size_t pageSize = 27 + segments + bodySize;
        if (n - pos < pageSize) {
            return Result<Header>::Failure("the Ogg page" + at +
                                           " ends past the end of the file (truncated file?)");
        }
        // Must come after the size check, because the checksum reads the whole page.
        if (OggCrc(d + pos, pageSize) != Le32(d + pos + 22)) {
            return Result<Header>::Failure("the Ogg page" + at + " is damaged (checksum mismatch)");
        }
        const uint8_t* body = d + pos + 27 + segments;
        if (first) {
            // The size test also covers the reads at body offsets 11 to 15 below.
            if (bodySize < 30 || body[0] != 1 || std::memcmp(body + 1, "vorbis", 6) != 0) {
                return Result<Header>::Failure(
                    "not Ogg Vorbis (the first packet is no Vorbis identification header)");
            }
            h.channels = body[11];
            h.frequency = static_cast<int>(std::min<uint32_t>(Le32(body + 12), 1u << 30));
            serial = Le32(d + pos + 14);
            first = false;
        } else if (Le32(d + pos + 14) == serial) {
            // Pages of other streams are checked but do not count towards the length. All bits set
            // marks a page on which no packet ends, so the earlier position is kept; the cap stops
            // a huge value from turning negative.
            uint64_t granule = Le64(d + pos + 6);
            if (granule != ~uint64_t(0)) last = static_cast<int64_t>(std::min<uint64_t>(granule, INT64_MAX));
        }
        pos += pageSize;
    }
    if (h.channels < 1 || h.channels > 8 || h.frequency < 1000 || h.frequency > 384000) {
        return Result<Header>::Failure("implausible Vorbis stream (" + std::to_string(h.channels) +
                                       " channels at " + std::to_string(h.frequency) + " Hz)");
    }
    h.format = AudioClip::Format::OGG;
    // last is still -1 when no later page gave a position; such a clip has length 0.
    h.samples = last > 0 ? last : 0;
    return Result<Header>::Success(h);
}

Result<std::shared_ptr<Asset>> LoadClip(const std::string& path) {
    using R = Result<std::shared_ptr<Asset>>;
    // A .wav file wins over an .ogg file of the same path.
    auto file = Resources::FindFile(path, ".wav");
    if (!file) file = Resources::FindFile(path, ".ogg");
    if (!file)
        return R::Failure("no sound \"" + path + "\" (looked for " + path + ".wav and " + path + ".ogg)");
    // A headless run plays nothing: the header gives the length, and the samples are only
    // read (and checked) if a device ever plays the clip.
    if (Platform::Options().headless)
        if (auto clip = AudioClip::FromHeader(*file)) return R::Success(std::move(clip));
    // A headless run gets here too when FromHeader gives null; FromBytes then supplies the clip or
    // the error message.
    auto bytes = Resources::ReadFile(*file);
    if (!bytes) return R::Failure(bytes.error);
    auto clip = AudioClip::FromBytes(std::move(bytes.value), *file, !Platform::Options().headless);
    // Passed on field by field, since the clip pointer has to become an Asset pointer.
    return {clip.ok, std::move(clip.error), std::move(clip.value)};
}

// The constructor of the global below runs during static initialisation, so both extensions are
// registered without an explicit call.
struct Registration {
    Registration() {
        Resources::RegisterLoader<AudioClip>({".wav", ".ogg"}, LoadClip);
        ContentCheck::AddKind(".wav", typeid(AudioClip));
        ContentCheck::AddKind(".ogg", typeid(AudioClip));
    }
} g_registration;

}  // namespace

// Voices hold their clip by shared pointer, so the chunk is not freed while a voice still refers
// to this clip.
AudioClip::~AudioClip() {
    if (_chunk) Mix_FreeChunk(_chunk);
}

// Picks the reader by the first four bytes, not by the file name. The readers work on a pointer
// into the bytes, so these are moved into the clip only afterwards; Header holds copies of what
// was found.
Result<std::shared_ptr<AudioClip>> AudioClip::FromBytes(std::string bytes, const std::string& fileName,
                                                        bool checkSamples) {
    const auto* d = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t n = bytes.size();
    Header h;
    std::string why;
    bool ok;
    // SDL takes the size as an int, here and in MixerChunk.
    if (n > 0x7fffffff) {
        ok = false;
        why = "too large for a sound (" + std::to_string(n) + " bytes)";
    } else if (n >= 4 && std::memcmp(d, "OggS", 4) == 0) {
        auto read = ReadOgg(d, n);
        ok = read.ok;
        why = read.error;
        h = read.value;
    } else if (n >= 4 && std::memcmp(d, "RIFF", 4) == 0) {
        auto read = ReadWav(d, n);
        ok = read.ok;
        why = read.error;
        h = read.value;
        if (ok && checkSamples) {
            // The window system's own reader is the one the mixer uses: it must agree.
            SDL_AudioSpec decoded;
            Uint8* buf = nullptr;
            Uint32 len = 0;
            // The stream only borrows the bytes, and the 1 passed to SDL_LoadWAV_RW closes it, on
            // failure too. The decoded samples are thrown away, as only success matters here.
            SDL_RWops* rw = SDL_RWFromConstMem(d, static_cast<int>(n));
            if (!SDL_LoadWAV_RW(rw, 1, &decoded, &buf, &len)) {
                why = std::string("the samples cannot be read: ") + SDL_GetError();
                ok = false;
            }
            // buf is still null if loading failed, which SDL_FreeWAV accepts.
            SDL_FreeWAV(buf);
        }
    } else {
        ok = false;
        why = n == 0 ? "the file is empty" : "neither a WAV nor an Ogg Vorbis file";
    }
    if (!ok) return Result<std::shared_ptr<AudioClip>>::Failure(fileName + ": " + why);
    auto clip = std::make_shared<AudioClip>();
    clip->_bytes = std::move(bytes);
    clip->_fileName = fileName;
    clip->_format = h.format;
    clip->_frequency = h.frequency;
    clip->_channels = h.channels;
    clip->_samples = h.samples;
    return Result<std::shared_ptr<AudioClip>>::Success(std::move(clip));
}

// Reads at most the first 4096 bytes. Null is not reported as an error: LoadClip answers it with a
// full read, which yields the message if something is wrong.
std::shared_ptr<AudioClip> AudioClip::FromHeader(const std::string& fileName) {
    std::FILE* f = std::fopen(fileName.c_str(), "rb");
    if (!f) return nullptr;
    uint8_t head[4096];
    size_t have = std::fread(head, 1, sizeof head, f);
    // The true size is needed because ReadWav checks each chunk's claimed length against the whole
    // file, not against the bytes read.
    long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    std::fclose(f);
    if (size < 0 || static_cast<size_t>(size) < have || size > 0x7fffffff) return nullptr;
    bool shortRead = false;
    // Anything unusual (an Ogg file, a damaged header) takes the full read and its message.
    if (have < 4 || std::memcmp(head, "RIFF", 4) != 0) return nullptr;
    const auto read = ReadWav(head, static_cast<size_t>(size), have, &shortRead);
    if (!read) return nullptr;
    const Header& h = read.value;
    auto clip = std::make_shared<AudioClip>();
    clip->_fileName = fileName;
    // _bytes stays empty; this flag makes MixerChunk read the file before decoding.
    clip->_onDisk = true;
    clip->_format = h.format;
    clip->_frequency = h.frequency;
    clip->_channels = h.channels;
    clip->_samples = h.samples;
    return clip;
}

// Returns the cached chunk as long as the device generation is the one it was made for, and
// otherwise decodes again from _bytes. The clip owns the chunk, so callers must not free it.
Mix_Chunk* AudioClip::MixerChunk(int deviceGeneration) {
    if (_chunk && _chunkGeneration == deviceGeneration) return _chunk;
    if (_chunk) {
        Mix_FreeChunk(_chunk);  // made for a device that has since closed
        _chunk = nullptr;
    }
    // One failure is final: later calls give null without trying or logging again, even for a
    // newer device.
    if (_decodeFailed) return nullptr;
    if (_onDisk) {
        auto read = Resources::ReadFile(_fileName);
        if (!read) {
            _decodeFailed = true;
            Debug::LogError(read.error);
            return nullptr;
        }
        _bytes = std::move(read.value);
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
