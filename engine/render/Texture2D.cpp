/*
 * Turns a PNG file or a ready-made surface into a texture for the current render device, leaving
 * the costly steps until they are needed. Open reads only the header; decoding waits for pixels,
 * which keeps the result, or for deviceTexture, which frees its decoded surface after the upload
 * unless one is already kept. The uploaded texture is stamped with the device generation and made
 * again when that changes. Decoding and uploading share one failure flag.
 */
#include "engine/render/Texture2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/render/RenderDevice.h"

namespace engine {

Texture2D::~Texture2D() {
    // SDL frees a renderer's textures along with the renderer, so a handle stamped with another
    // generation is not passed to SDL here.
    if (_texture && _textureGeneration == RenderDevice::generation() && RenderDevice::renderer())
        SDL_DestroyTexture(_texture);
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
    // The 24 bytes hold the 8-byte signature, the first chunk's length (from 8) and type (from
    // 12), then the width at 16 and the height at 20.
    if (n < sizeof h || std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) {
        return Result<Size>::Failure(file + ": not a PNG image");
    }
    // PNG numbers are big-endian: 00 00 01 00 gives 256. Each byte is widened before the shift,
    // since a top byte of 0x80 or more would overflow a signed int.
    auto be = [&](int at) {
        return (uint32_t(h[at]) << 24) | (uint32_t(h[at + 1]) << 16) | (uint32_t(h[at + 2]) << 8) |
               uint32_t(h[at + 3]);
    };
    uint32_t w = be(16), hh = be(20);
    // The upper limit also keeps both casts to int below in range.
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
    // A chunk takes 12 bytes (length, type, checksum) besides its data, so a first chunk with 13
    // data bytes moves the position from 8 to 8 + 12 + 13 = 33.
    while (at + 12 <= bytes.size()) {
        // Held in 64 bits so that a length near 4 GiB cannot wrap the sum in the bounds test where
        // size_t has 32.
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
    // Freed before the conversion is checked: the caller has given the surface up even when null
    // comes back.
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

SDL_Surface* Texture2D::Decode() {
    SDL_Surface* raw = Load();
    if (!raw) return nullptr;
    // RGBA first, whatever the file holds: uploading some files' own formats directly draws
    // them differently (seen on the dimming overlays).
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
        _pixelsFailed = true;
        Debug::LogError(_file + ": the image cannot be converted: " + SDL_GetError());
    }
    return rgba;
}

SDL_Surface* Texture2D::pixels() {
    if (_pixels || _pixelsFailed) return _pixels;
    _pixels = Decode();
    return _pixels;
}

SDL_Surface* Texture2D::PixelsForUpload(bool& temporary) {
    temporary = false;
    if (_pixels || _pixelsFailed || _file.empty()) return _pixels;
    // Decoded for the upload alone, and freed after it.
    SDL_Surface* rgba = Decode();
    temporary = rgba != nullptr;
    return rgba;
}

SDL_Texture* Texture2D::Upload(SDL_Surface* px) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(RenderDevice::renderer(), px);
    if (!t) {
        if (!_pixelsFailed) Debug::LogError(_file + ": cannot be uploaded: " + SDL_GetError());
        // Without kept pixels, this makes the next PixelsForUpload return null, so the file is not
        // decoded again on every draw. With kept pixels the upload is tried again, but not logged
        // again.
        _pixelsFailed = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

SDL_Texture* Texture2D::deviceTexture() {
    SDL_Renderer* r = RenderDevice::renderer();
    if (!r) return nullptr;
    if (_texture && _textureGeneration == RenderDevice::generation()) return _texture;
    _texture = nullptr;
    bool temporary = false;
    SDL_Surface* px = PixelsForUpload(temporary);
    if (!px) return nullptr;
    _texture = Upload(px);
    // SDL has copied the pixels by now, so the temporary surface can go whether or not the upload
    // worked.
    if (temporary) SDL_FreeSurface(px);
    if (_texture) _textureGeneration = RenderDevice::generation();
    return _texture;
}

}  // namespace engine
