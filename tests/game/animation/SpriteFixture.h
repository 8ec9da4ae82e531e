#pragma once
// A sprite sheet written into a fixture content folder: one PNG and its atlas.
#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "support/TempContent.h"

using testsupport::TempContent;

namespace spritefixture {

struct Frame {
    std::string name;
    int w, h;
};

// Writes "<sheet>.png" and "<sheet>.json" with the frames laid out in a row (pivot bottom
// centre, 100 pixels per unit); sprite references are "<sheet>:<name>".
inline void WriteSheet(const TempContent& content, const std::string& sheet,
                       const std::vector<Frame>& frames) {
    int width = 0, height = 1;
    for (const auto& f : frames) {
        width += f.w;
        height = std::max(height, f.h);
    }
    std::string atlas = "{\"pixelsPerUnit\": 100, \"frames\": {";
    int x = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        const auto& f = frames[i];
        atlas += (i ? ", " : "") + std::string("\"") + f.name + "\": {\"x\": " + std::to_string(x) +
                 ", \"y\": 0, \"w\": " + std::to_string(f.w) + ", \"h\": " + std::to_string(f.h) +
                 ", \"pivot\": [0.5, 0.0]}";
        x += f.w;
    }
    atlas += "}}";
    content.Write(sheet + ".json", atlas);
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(SDL_GetError());
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 80, 40, 255));
    content.Write(sheet + ".png", "");  // makes the folders
    int rc = IMG_SavePNG(s, (content.root() / (sheet + ".png")).string().c_str());
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error(IMG_GetError());
}

}  // namespace spritefixture
