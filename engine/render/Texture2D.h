#pragma once
// An image: its size is known as soon as it is loaded (from the PNG header, so headless runs
// never decode pixels); the pixels are decoded and uploaded the first time it is drawn, and no
// copy stays in memory unless pixels() asks for one.
//
// Resource path "<path>" reads "<path>.png" below the content roots.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Result.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Texture2D final : public Asset {
public:
    ~Texture2D() override;

    int width() const { return _width; }
    int height() const { return _height; }
    const std::string& file() const { return _file; }

    // A texture over pixels made in code (tests, generated placeholders). Takes ownership.
    static std::shared_ptr<Texture2D> FromSurface(SDL_Surface* surface);
    struct Size {
        int width = 0, height = 0;
    };
    // Reads only the header of a PNG file: its size, or why not.
    static Result<Size> ReadPngSize(const std::string& file);
    // The whole file is a PNG that ends with its end marker (a cut-off file fails).
    static Result<> CheckPngFile(const std::string& file);
    static Result<std::shared_ptr<Texture2D>> Open(const std::string& file);

    // Decoded RGBA pixels, loaded on first use and kept from then on; null (reason logged once)
    // when the file is broken.
    SDL_Surface* pixels();
    // The texture on the current render device, made on first use; null without a device.
    SDL_Texture* deviceTexture();
    // Whether a decoded copy is held (after pixels(), or for a texture made from pixels).
    bool holdsPixels() const { return _pixels != nullptr; }

private:
    std::string _file;
    int _width = 0, _height = 0;
    SDL_Surface* _pixels = nullptr;
    bool _pixelsFailed = false;
    SDL_Texture* _texture = nullptr;
    uint64_t _textureGeneration = 0;
    SDL_Surface* Load();    // the file's image as stored, or null (reason logged)
    SDL_Surface* Decode();  // the same as RGBA pixels
    // The decoded image for one upload: the kept copy, or a fresh decode freed by the caller.
    SDL_Surface* PixelsForUpload(bool& temporary);
    SDL_Texture* Upload(SDL_Surface* pixels);
};

}  // namespace engine
