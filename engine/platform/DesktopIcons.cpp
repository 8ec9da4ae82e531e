/*
 * Loads the sheet once, then for each requested size scales the frame onto a fresh transparent
 * square and saves it. A bad frame or sheet ends the call at once, while a failure on one file is
 * collected and the loop goes on.
 */
#include "engine/platform/DesktopIcons.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

namespace engine {

Result<> DesktopIcons::Write(const std::string& sheet, const Frame& frame, const std::vector<File>& files) {
    // Positive sides also keep the scale's divisor below from being zero.
    if (frame.w <= 0 || frame.h <= 0) return Result<>::Failure(sheet + ": the icon frame is empty");
    SDL_Surface* art = IMG_Load(sheet.c_str());
    if (!art) return Result<>::Failure(IMG_GetError());
    // Copy the pixels as they are: the icon's transparency is the art's.
    SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_NONE);
    SDL_Rect src{frame.x, frame.y, frame.w, frame.h};
    std::string errors;
    auto fail = [&](const std::string& why) { errors += (errors.empty() ? "" : "\n") + why; };
    for (const File& file : files) {
        SDL_Surface* icon = file.size > 0 ? SDL_CreateRGBSurfaceWithFormat(0, file.size, file.size, 32,
                                                                           SDL_PIXELFORMAT_RGBA32)
                                          : nullptr;
        // A size of zero or less arrives here as null, just like a failed allocation.
        if (!icon) {
            fail(file.path + ": cannot make a " + std::to_string(file.size) + " pixel icon");
            continue;
        }
        SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 0, 0, 0, 0));
        // The longer side sets the scale: a 32x16 frame at size 48 gives 1.44, so 46x23 pixels
        // placed at (1, 12).
        const float scale =
            0.96f * static_cast<float>(file.size) / static_cast<float>(std::max(src.w, src.h));
        SDL_Rect dst{0, 0, static_cast<int>(src.w * scale), static_cast<int>(src.h * scale)};
        dst.x = (file.size - dst.w) / 2;
        dst.y = (file.size - dst.h) / 2;
        SDL_BlitScaled(art, &src, icon, &dst);
        if (IMG_SavePNG(icon, file.path.c_str()) != 0) fail(IMG_GetError());
        SDL_FreeSurface(icon);
    }
    SDL_FreeSurface(art);
    return errors.empty() ? Result<>::Success() : Result<>::Failure(errors);
}

}  // namespace engine
