/*
 * Draws PNG pages into one directory: a grid of characters, a few staged scenes, contact sheets
 * grouped by height, and one enlarged contact sheet per SpriteSheet. The grid and scenes call the
 * art classes directly on Cairo image surfaces, so they do not depend on the sheets passed in; the
 * contact pages hand those sheets to ContactSheet::Write. Figures share one context per page, so
 * each is placed between a save and a restore, and later ones cover earlier ones.
 */
#include "tools/artgen/ReviewPages.h"

#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <functional>

#include "tools/artgen/AnimalArt.h"
#include "tools/artgen/BackgroundArt.h"
#include "tools/artgen/CharacterArt.h"
#include "tools/artgen/ContactSheet.h"
#include "tools/artgen/PropArt.h"

namespace fs = std::filesystem;

namespace artgen {

namespace {

// A picture of a play moment: two island tiles, and `cast` drawing on top at play scale.
void WriteScene(const fs::path& file, int tileA, int tileB, const std::function<void(cairo_t*)>& cast) {
    cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 540);
    cairo_t* s = cairo_create(shot);
    BackgroundArt::DrawTile(s, tileA);
    cairo_save(s);
    cairo_translate(s, 512, 0);
    BackgroundArt::DrawTile(s, tileB);
    cairo_restore(s);
    cast(s);
    cairo_destroy(s);
    cairo_surface_write_to_png(shot, file.string().c_str());
    cairo_surface_destroy(shot);
}

// Translating before scaling keeps x and y in page pixels, so only what draw paints is resized.
// The callback gets no context, so it has to capture the same one that is passed as s.
void At(cairo_t* s, double x, double y, double scale, const std::function<void()>& draw) {
    cairo_save(s);
    cairo_translate(s, x, y);
    cairo_scale(s, scale, scale);
    draw();
    cairo_restore(s);
}

// Nine looks marching in a wedge behind their leader, in the walk's frames out of step.
void Herd(cairo_t* s, double leadX, double leadY, int folder) {
    // Row counts steps behind the leader and Col steps to the side. Entry 1 is row 1, column -0.5,
    // so it stands 62 behind the leader and 18 above (-22 + 4).
    static constexpr double Row[] = {0, 1, 1, 2, 2, 2, 3, 3, 3};
    static constexpr double Col[] = {0, -0.5, 0.5, -1, 0, 1, -1, 0, 1};
    // Counting down paints the back rows first and the leader last, on top of any followers it
    // overlaps.
    for (int k = 8; k >= 0; --k) {
        const double x = leadX - Row[k] * 62, y = leadY + Col[k] * 44 + Row[k] * 4;
        At(s, x, y, 0.64, [&] {
            // The world camera mirrors the sheets, so the herd runs to the right.
            cairo_scale(s, -1, 1);
            CharacterArt::DrawZombieFrame(s, k + 1, folder, Motion::WALK, k % 6);
        });
    }
}

}  // namespace

void ReviewPages::Write(const std::string& dir, const std::vector<const SpriteSheet*>& all,
                        const std::string& spritesDir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // Every zombie look in every skin folder side by side, and the pirates below.
    const int cw = 120, ch = 130;
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cw * 9, ch * 10);
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, 0.93, 0.86, 0.68);
    cairo_paint(cr);
    for (int folder = 1; folder <= 8; ++folder) {
        for (int look = 1; look <= 9; ++look) {
            cairo_save(cr);
            // The origin is the figure's foot, 12 px above the lower edge of its cell: look 1 of
            // folder 1 stands at (60, 118).
            cairo_translate(cr, (look - 1) * cw + cw / 2, folder * ch - 12);
            CharacterArt::DrawZombiePortrait(cr, look, folder);
            cairo_restore(cr);
        }
    }
    for (int k = 0; k < 9; ++k) {
        static constexpr int Kind[] = {1, 1, 2, 2, 3, 4, 5, 5, 6};
        static constexpr bool Sword[] = {false, true, false, true, false, false, false, true, false};
        cairo_save(cr);
        cairo_translate(cr, k * cw + cw / 2, 9 * ch - 12);
        CharacterArt::DrawPiratePortrait(cr, Kind[k], Sword[k]);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    cairo_surface_write_to_png(page, (fs::path(dir) / "lineup.png").string().c_str());
    cairo_surface_destroy(page);
    // A mock play screen: two island tiles with the cast at about 64 px high.
    {
        cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 540);
        cairo_t* s = cairo_create(shot);
        BackgroundArt::DrawTile(s, 0);
        cairo_save(s);
        cairo_translate(s, 512, 0);
        BackgroundArt::DrawTile(s, 3);
        cairo_restore(s);
        const double scale = 0.64;
        auto at = [&](double x, double y, const std::function<void()>& draw) {
            cairo_save(s);
            cairo_translate(s, x, y);
            cairo_scale(s, scale, scale);
            draw();
            cairo_restore(s);
        };
        for (int look = 1; look <= 9; ++look) {
            // Looks 1 to 5 wear folder 1, and looks 6 to 9 take folders 3 to 6, so several skins
            // show in one scene.
            const int folder = look <= 5 ? 1 : look - 3;
            at(60 + (look % 3) * 60 + (look / 3) * 20, 160 + (look / 3) * 90,
               [&] { CharacterArt::DrawZombiePortrait(s, look, folder); });
        }
        for (int kind = 1; kind <= 6; ++kind) {
            at(560 + (kind % 3) * 90, 180 + (kind / 3) * 100,
               [&] { CharacterArt::DrawPiratePortrait(s, kind, kind % 2 == 1); });
        }
        at(420, 420, [&] { AnimalArt::DrawChicken(s, 0, AnimalArt::IDLE); });
        at(880, 420, [&] { AnimalArt::DrawPig(s, 0, AnimalArt::WALK); });
        at(320, 430, [&] { PropArt::DrawCrate(s, 84, false); });
        at(960, 300, [&] { PropArt::DrawRock(s, 1, 1.0, false); });
        cairo_destroy(s);
        cairo_surface_write_to_png(shot, (fs::path(dir) / "gamesize.png").string().c_str());
        cairo_surface_destroy(shot);
    }
    // A herd in formation in two skins, and a bomb going off among zombies, frame by frame.
    WriteScene(fs::path(dir) / "herd.png", 1, 7, [](cairo_t* s) {
        Herd(s, 380, 200, 1);
        Herd(s, 860, 330, 4);
    });
    WriteScene(fs::path(dir) / "bomb.png", 0, 2, [](cairo_t* s) {
        for (int f = 0; f < 4; ++f) {
            const double cx = 128 + f * 256, cy = 300;
            const int frame = f * 2;
            for (int k = 0; k < 3; ++k) {
                // The middle zombie walks while f is 0 or 1, then shows DIE frames 3 and 4, as the
                // explosion beside it goes through frames 0, 2, 4 and 6.
                const bool hit = f >= 2 && k == 1;
                At(s, cx - 50 + k * 50, cy + (k % 2) * 40, 0.64, [&] {
                    cairo_scale(s, -1, 1);
                    CharacterArt::DrawZombieFrame(s, k * 3 + 1, 2, hit ? Motion::DIE : Motion::WALK,
                                                  hit ? f + 1 : f);
                });
            }
            At(s, cx, cy - 20, 0.9, [&] { PropArt::DrawExplosionFrame(s, frame); });
        }
    });
    // The contact sheet cut into screen-sized pages, at the same scale.
    std::vector<const SpriteSheet*> group;
    int pageNo = 0, rows = 0;
    auto flush = [&] {
        // Nothing is written for an empty group, so no blank page appears when there are no sheets
        // or when the very first one is over the row limit.
        if (group.empty()) return;
        char name[32];
        std::snprintf(name, sizeof name, "contact-%02d.png", pageNo++);
        ContactSheet::Write((fs::path(dir) / name).string(), group, spritesDir, 72, 20);
        group.clear();
        rows = 0;
    };
    for (const SpriteSheet* s : all) {
        // Rounds up to rows of 20 frames, so 45 frames count as 3 rows. Keep this 20 in step with
        // the one flush passes to ContactSheet::Write.
        const int r = (static_cast<int>(s->Frames().size()) + 19) / 20;
        // Flushing before the sheet is added keeps a sheet whole: with 9 rows held and 3 to come,
        // 12 is over 11 and a new page starts. A sheet of more than 11 rows gets a page to itself.
        if (rows + r > 11) flush();
        group.push_back(s);
        rows += r;
    }
    flush();
    for (const SpriteSheet* s : all) {
        const std::string file = (fs::path(dir) / (s->Name() + ".png")).string();
        // A non-empty result is printed as a message, and the loop still goes on to the remaining
        // sheets.
        if (std::string p = ContactSheet::Write(file, {s}, spritesDir, 320, 6, 4.0); !p.empty()) {
            std::fprintf(stderr, "artgen: %s\n", p.c_str());
        }
    }
}

}  // namespace artgen
