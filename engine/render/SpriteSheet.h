#pragma once
// A PNG with its atlas: resource path "<path>" reads "<path>.png" and "<path>.json"
//   {"pixelsPerUnit": 100, "frames": {"<frame>": {"x": 0, "y": 0, "w": 64, "h": 64, "pivot": [0.5, 0.0]}}}
// x, y in pixels from the image's top-left; pivot normalised within the frame, (0, 0) its
// bottom-left corner. A PNG without an atlas beside it loads as a sheet without frames.
//
// A sheet "<folder>/<name>" may have a high-resolution twin "<folder>@2x/<name>": the same frames
// with more pixels per unit, so world sizes stay. Windows drawn at more than 1.5 times the
// design size load the twins where there are any.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Result.h"
#include "engine/render/Sprite.h"

namespace engine {

class Texture2D;

class SpriteSheet final : public Asset {
public:
    struct Frame {
        Rect rect;
        Vector2 pivot{0.5f, 0.5f};
    };

    std::shared_ptr<Texture2D> texture;
    float pixelsPerUnit = 100.0f;
    std::map<std::string, Frame> frames;

    // The frame as a sprite (the same object on every call), or null when there is none.
    std::shared_ptr<Sprite> GetSprite(const std::string& frame);
    std::vector<std::string> FrameNames() const;

    static constexpr int DESIGN_WIDTH = 960, DESIGN_HEIGHT = 540;
    static constexpr float HIGH_RESOLUTION_ABOVE = 1.5f;  // times the design size
    // Whether a frame drawn at width x height wants the high-resolution sheets.
    static bool HighResolutionFor(int width, int height);
    // The twin's resource path, or "" for a sheet outside any folder.
    static std::string HighResolutionPath(const std::string& path);
    // The choice for sheets loaded from now on: forced on or off, or (nullopt, the default) by
    // the current render resolution.
    static void ForceHighResolution(std::optional<bool> force);
    static bool UsesHighResolution();

    // Reads an atlas text against an image of the given size into `out`; or every problem.
    static Result<> ParseAtlas(const std::string& json, const std::string& atlasName, int imageWidth,
                               int imageHeight, SpriteSheet& out);

private:
    std::map<std::string, std::shared_ptr<Sprite>> _sprites;
};

}  // namespace engine
