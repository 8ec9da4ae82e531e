// Any text as a sprite sheet atlas: refused with a message naming the atlas, or every frame it
// accepts lies inside the image with a finite pivot.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/render/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr int W = 256, H = 128;
    engine::SpriteSheet sheet;
    auto parsed = engine::SpriteSheet::ParseAtlas(std::string(reinterpret_cast<const char*>(data), size),
                                                  "Fuzz.json", W, H, sheet);
    if (!parsed) {
        if (parsed.error.rfind("Fuzz.json", 0) != 0) std::abort();
        return 0;
    }
    if (!(sheet.pixelsPerUnit > 0) || !std::isfinite(sheet.pixelsPerUnit)) std::abort();
    for (const auto& [name, f] : sheet.frames) {
        const engine::Rect& r = f.rect;
        if (r.x < 0 || r.y < 0 || r.width <= 0 || r.height <= 0 || r.x + r.width > W || r.y + r.height > H)
            std::abort();
        if (!std::isfinite(f.pivot.x) || !std::isfinite(f.pivot.y)) std::abort();
    }
    return 0;
}
