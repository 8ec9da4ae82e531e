#pragma once
// An image: its size is known as soon as it is loaded (from the PNG header, so headless runs
// never decode pixels); the pixels are decoded and uploaded the first time it is drawn, and no
// copy stays in memory unless pixels() asks for one.
//
// Resource path "<path>" reads "<path>.png" below the content roots.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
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
    // `mirrored`: left and right swapped (texture coordinate u becomes 1 - u), for quads a
    // mirrored camera draws: the software renderer then copies them as they are. Each is made
    // only when asked for.
    SDL_Texture* deviceTexture(bool mirrored = false);
    // Whether a decoded copy is held (after pixels(), or for a texture made from pixels).
    bool holdsPixels() const { return _pixels != nullptr; }

    // Whether every texel of the rectangle is fully opaque; false until the texture has been
    // uploaded (which notes every texel's opacity, one bit each).
    bool Opaque(const Rect& r);
    // The one colour of every texel of a small rectangle (at most 64 x 64), or none; decodes
    // the image once more if no copy is held. Answers are kept.
    struct Texel {
        uint8_t r, g, b, a;
    };
    std::optional<Texel> UniformColour(const Rect& r);

private:
    std::string _file;
    int _width = 0, _height = 0;
    SDL_Surface* _pixels = nullptr;
    bool _pixelsFailed = false;
    SDL_Texture* _texture = nullptr;
    uint64_t _textureGeneration = 0;
    SDL_Texture* _mirroredTexture = nullptr;
    uint64_t _mirroredGeneration = 0;
    uint64_t _bitsGeneration = 0;
    std::vector<uint64_t> _opaqueBits;  // one bit a texel, rows of (width + 63) / 64 words
    using Key = std::tuple<int, int, int, int>;
    std::map<Key, bool> _opaqueAnswers;
    std::map<Key, std::optional<Texel>> _colourAnswers;
    void NoteOpacity(SDL_Surface* rgba);
    SDL_Surface* Load();                   // the file's image as stored, or null (reason logged)
    SDL_Surface* Decode(uint32_t format);  // the same in an SDL pixel format
    // The decoded image for one upload: the kept copy (RGBA), or a fresh decode (ARGB8888)
    // freed by the caller.
    SDL_Surface* PixelsForUpload(bool& temporary);
    SDL_Texture* Upload(SDL_Surface* pixels);
};

}  // namespace engine
