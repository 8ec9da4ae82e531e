#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/render/RenderDevice.h"

namespace engine {

Texture2D::~Texture2D() {
    if (_texture && _textureGeneration == RenderDevice::generation() && RenderDevice::renderer())
        SDL_DestroyTexture(_texture);
    if (_mirroredTexture && _mirroredGeneration == RenderDevice::generation() && RenderDevice::renderer())
        SDL_DestroyTexture(_mirroredTexture);
    if (_texture || _mirroredTexture) RenderDevice::NoteTexturesChanged();
    if (_pixels) SDL_FreeSurface(_pixels);
}

Result<Texture2D::Size> Texture2D::ReadPngSize(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        return Result<Size>::Failure(file + ": cannot be read");
    }
    unsigned char h[24];
    size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < sizeof h || std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) {
        return Result<Size>::Failure(file + ": not a PNG image");
    }
    auto be = [&](int at) {
        return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) |
               uint32_t(h[at + 3]);
    };
    uint32_t w = be(16), hh = be(20);
    if (w == 0 || hh == 0 || w > 16384 || hh > 16384) {
        return Result<Size>::Failure(file + ": image size " + std::to_string(w) + "x" + std::to_string(hh) +
                                     " is out of range");
    }
    return Result<Size>::Success({static_cast<int>(w), static_cast<int>(hh)});
}

Result<> Texture2D::CheckPngFile(const std::string& file) {
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        return Result<>::Failure(file + ": cannot be read");
    }
    std::string bytes;
    char chunk[64 * 1024];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;) bytes.append(chunk, n);
    std::fclose(f);
    auto be = [&](size_t at) {
        auto b = [&](size_t i) { return uint32_t(static_cast<unsigned char>(bytes[at + i])); };
        return (b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3);
    };
    // Chunk by chunk to the end marker: a file cut short loses it (the decoder would not say).
    size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const uint64_t length = be(at);
        const std::string type = bytes.substr(at + 4, 4);
        if (at + 12 + length > bytes.size()) break;
        if (type == "IEND") return Result<>::Success();
        at += 12 + length;
    }
    return Result<>::Failure(file + ": the image is truncated or damaged (chunk at byte " +
                             std::to_string(at) + ")");
}

Result<std::shared_ptr<Texture2D>> Texture2D::Open(const std::string& file) {
    using R = Result<std::shared_ptr<Texture2D>>;
    auto size = ReadPngSize(file);
    if (!size) return R::Failure(size.error);
    auto t = std::make_shared<Texture2D>();
    t->_width = size.value.width;
    t->_height = size.value.height;
    t->_file = file;
    return R::Success(std::move(t));
}

std::shared_ptr<Texture2D> Texture2D::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    auto t = std::make_shared<Texture2D>();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    t->_pixels = rgba;
    t->_width = rgba->w;
    t->_height = rgba->h;
    return t;
}

SDL_Surface* Texture2D::Load() {
    SDL_Surface* raw = IMG_Load(_file.c_str());
    if (!raw) {
        _pixelsFailed = true;
        Debug::LogError(_file + ": the image cannot be decoded: " + IMG_GetError());
        return nullptr;
    }
    if (raw->w != _width || raw->h != _height) {
        // The header said otherwise; the atlas was checked against the header's size.
        Debug::LogWarning(_file + ": decoded size differs from its header");
        _width = raw->w;
        _height = raw->h;
    }
    return raw;
}

SDL_Surface* Texture2D::Decode(uint32_t format) {
    SDL_Surface* raw = Load();
    if (!raw) return nullptr;
    // Converted first, whatever the file holds: uploading some files' own formats directly
    // draws them differently (seen on the dimming overlays).
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, format, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        _pixelsFailed = true;
        Debug::LogError(_file + ": the image cannot be converted: " + SDL_GetError());
    }
    return rgba;
}

SDL_Surface* Texture2D::pixels() {
    if (_pixels || _pixelsFailed) return _pixels;
    _pixels = Decode(SDL_PIXELFORMAT_RGBA32);
    return _pixels;
}

SDL_Surface* Texture2D::PixelsForUpload(bool& temporary) {
    temporary = false;
    if (_pixels || _pixelsFailed || _file.empty()) return _pixels;
    // Decoded for the upload alone, straight into the device's format, and freed after it.
    SDL_Surface* rgba = Decode(SDL_PIXELFORMAT_ARGB8888);
    temporary = rgba != nullptr;
    return rgba;
}

SDL_Texture* Texture2D::Upload(SDL_Surface* px) {
    // In the frame's own format (ARGB8888): the software renderer then blends and copies
    // without converting every pixel (about half again as fast). Channels are only reordered.
    SDL_Surface* argb = px->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? px
                            : SDL_ConvertSurfaceFormat(px, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Texture* t = argb ? SDL_CreateTextureFromSurface(RenderDevice::renderer(), argb) : nullptr;
    if (argb && argb != px) SDL_FreeSurface(argb);
    if (!t) {
        if (!_pixelsFailed) Debug::LogError(_file + ": cannot be uploaded: " + SDL_GetError());
        _pixelsFailed = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* Texture2D::deviceTexture(bool mirrored) {
    SDL_Renderer* r = RenderDevice::renderer();
    if (!r) return nullptr;
    SDL_Texture*& texture = mirrored ? _mirroredTexture : _texture;
    uint64_t& generation = mirrored ? _mirroredGeneration : _textureGeneration;
    if (texture && generation == RenderDevice::generation()) return texture;
    texture = nullptr;
    bool temporary = false;
    SDL_Surface* px = PixelsForUpload(temporary);
    if (!px) return nullptr;
    if (_opaqueBits.empty() || _bitsGeneration != RenderDevice::generation()) NoteOpacity(px);
    if (mirrored) {
        // Left and right swapped once here, so a mirrored camera's quads copy as they are.
        if (!temporary || px->format->format != SDL_PIXELFORMAT_ARGB8888) {  // a copy to turn over
            SDL_Surface* flipped = SDL_ConvertSurfaceFormat(px, SDL_PIXELFORMAT_ARGB8888, 0);
            if (temporary) SDL_FreeSurface(px);
            px = flipped;
            temporary = true;
            if (!px) return nullptr;
        }
        for (int y = 0; y < px->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(px->pixels) + y * px->pitch);
            std::reverse(row, row + px->w);
        }
    }
    texture = Upload(px);
    RenderDevice::NoteTexturesChanged();
    if (temporary) SDL_FreeSurface(px);
    if (texture) generation = RenderDevice::generation();
    return texture;
}

}  // namespace engine

namespace engine {

void Texture2D::NoteOpacity(SDL_Surface* rgba) {
    _bitsGeneration = RenderDevice::generation();
    const int words = (rgba->w + 63) / 64;
    _opaqueBits.assign(static_cast<size_t>(words) * rgba->h, 0);
    _opaqueAnswers.clear();
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        uint64_t* bits = &_opaqueBits[static_cast<size_t>(y) * words];
        const Uint32 amask = rgba->format->Amask;
        for (int x = 0; x < rgba->w; ++x)
            if ((reinterpret_cast<const Uint32*>(row)[x] & amask) == amask)
                bits[x / 64] |= uint64_t(1) << (x % 64);
    }
}

namespace {
// The whole texels of a rectangle that lie inside a width x height image; false when none do.
bool TexelBox(const Rect& r, int width, int height, int& x0, int& y0, int& x1, int& y1) {
    x0 = std::max(0, static_cast<int>(std::floor(r.x)));
    y0 = std::max(0, static_cast<int>(std::floor(r.y)));
    x1 = std::min(width, static_cast<int>(std::ceil(r.x + r.width)));
    y1 = std::min(height, static_cast<int>(std::ceil(r.y + r.height)));
    return x0 < x1 && y0 < y1;
}
}  // namespace

bool Texture2D::Opaque(const Rect& r) {
    if (_opaqueBits.empty() || _bitsGeneration != RenderDevice::generation()) return false;
    const Key key{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                  static_cast<int>(r.height)};
    if (auto it = _opaqueAnswers.find(key); it != _opaqueAnswers.end()) return it->second;
    int x0, y0, x1, y1;
    bool opaque = TexelBox(r, _width, _height, x0, y0, x1, y1);
    const int words = (_width + 63) / 64;
    for (int y = y0; opaque && y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!((_opaqueBits[static_cast<size_t>(y) * words + x / 64] >> (x % 64)) & 1)) {
                opaque = false;
                break;
            }
    _opaqueAnswers[key] = opaque;
    return opaque;
}

std::optional<Texture2D::Texel> Texture2D::UniformColour(const Rect& r) {
    const Key key{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                  static_cast<int>(r.height)};
    if (auto it = _colourAnswers.find(key); it != _colourAnswers.end()) return it->second;
    std::optional<Texel> answer;
    int x0, y0, x1, y1;
    if (TexelBox(r, _width, _height, x0, y0, x1, y1) && (x1 - x0) <= 64 && (y1 - y0) <= 64) {
        bool temporary = false;
        SDL_Surface* px = PixelsForUpload(temporary);
        if (px && px->w == _width && px->h == _height && px->format->BytesPerPixel == 4) {
            auto at = [&](int x, int y) {
                return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(px->pixels) +
                                                        y * px->pitch + x * 4);
            };
            const Uint32 first = at(x0, y0);
            Texel t{};
            SDL_GetRGBA(first, px->format, &t.r, &t.g, &t.b, &t.a);
            answer = t;
            for (int y = y0; answer && y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (at(x, y) != first) {
                        answer.reset();
                        break;
                    }
        }
        if (temporary) SDL_FreeSurface(px);
    }
    _colourAnswers[key] = answer;
    return answer;
}

}  // namespace engine
