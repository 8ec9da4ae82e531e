/*
 * Hands out the named frames of one texture as sprites, and decides whether a high-resolution twin
 * is wanted. GetSprite builds a sprite on first request and keeps it in the sheet. The resolution
 * choice is shared by all sheets: a forced value wins, otherwise the current render size decides.
 */
#include "engine/render/SpriteSheet.h"

#include <algorithm>

#include "engine/render/Screen.h"

namespace engine {

namespace {
std::optional<bool> g_forceHighResolution;
}

bool SpriteSheet::HighResolutionFor(int width, int height) {
    // The cameras keep the design size in view, so sprites are scaled by the smaller ratio.
    const float scale =
        std::min(static_cast<float>(width) / DESIGN_WIDTH, static_cast<float>(height) / DESIGN_HEIGHT);
    // 1920x800 gives min(2.0, 1.48) and stays low; so does 1440x810, which is exactly 1.5.
    return scale > HIGH_RESOLUTION_ABOVE;
}

std::string SpriteSheet::HighResolutionPath(const std::string& path) {
    // Marks the first folder alone: "ui/menu/icons" becomes "ui@2x/menu/icons".
    const size_t slash = path.find('/');
    if (slash == std::string::npos || slash == 0) return "";
    return path.substr(0, slash) + "@2x" + path.substr(slash);
}

void SpriteSheet::ForceHighResolution(std::optional<bool> force) {
    g_forceHighResolution = force;
}

bool SpriteSheet::UsesHighResolution() {
    // Tests whether a choice is present, so a forced false counts too.
    if (g_forceHighResolution) return *g_forceHighResolution;
    int w = 0, h = 0;
    Screen::renderResolution(w, h);
    return HighResolutionFor(w, h);
}

std::shared_ptr<Sprite> SpriteSheet::GetSprite(const std::string& frame) {
    if (auto it = _sprites.find(frame); it != _sprites.end()) return it->second;
    auto f = frames.find(frame);
    if (f == frames.end()) return nullptr;
    auto s = Sprite::Create(texture, f->second.rect, f->second.pivot, pixelsPerUnit);
    s->name = frame;
    s->path = path + ":" + frame;
    // Later edits to the frame's entry do not reach a sprite kept here.
    _sprites[frame] = s;
    return s;
}

std::vector<std::string> SpriteSheet::FrameNames() const {
    std::vector<std::string> names;
    for (auto& [n, f] : frames) names.push_back(n);
    return names;
}

}  // namespace engine
