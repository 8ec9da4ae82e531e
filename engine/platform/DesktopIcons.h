#pragma once
// Desktop icons drawn from the game's own art: the install step exports one square PNG per size
// from a frame of a sprite sheet, so the icon always matches the drawn interface.
//
//   Result<> r = DesktopIcons::Write(sheet, {x, y, w, h}, {{48, "icons/48.png"}});
//   if (!r) std::fprintf(stderr, "%s\n", r.error.c_str());
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

class DesktopIcons {
public:
    struct Frame {  // in pixels of the sheet
        int x = 0, y = 0, w = 0, h = 0;
    };
    struct File {
        int size = 0;  // width and height in pixels
        std::string path;
    };

    // Cuts `frame` out of the image `sheet` and writes each file as a PNG: the frame scaled
    // (aspect kept) to 96% of the square and centred on transparency. Every file that can be
    // written is; the error has one line per failure (the sheet, or each file not written).
    // The files' folders must exist.
    static Result<> Write(const std::string& sheet, const Frame& frame, const std::vector<File>& files);
};

}  // namespace engine
