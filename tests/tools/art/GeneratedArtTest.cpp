// Checks the generated pictures and animation templates against the animation and skin
// tables: every template exists, parses, plays frames that exist, and every sheet's
// atlas agrees with its picture; the island tiles join seamlessly.
#include <gtest/gtest.h>

#include <array>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GeneratedFiles.h"
#include "game/cellengine/CellShapeNames.h"
#include "tools/artgen/AnimationTable.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using art_test::Generated;
using art_test::PngSize;
using art_test::ReadJson;

// Size comes from the picture and Frames from the atlas JSON, so tests can hold one against the
// other. Frames stays null when the atlas cannot be used; lookups in it then find nothing and
// loops over it do not run.
struct Atlas {
    int Width = 0, Height = 0;
    json Frames;
};

// Every sheet named by the index, with its atlas, loaded once for all tests.
class Sheets {
public:
    // The files are read on the first call. The object is const afterwards, so pointers from Find
    // stay valid for the rest of the run.
    static const Sheets& Get() {
        static const Sheets s;
        return s;
    }
    const json& Index() const { return _index; }
    const Atlas* Find(const std::string& sheetPath) const {
        const auto it = _atlases.find(sheetPath);
        return it == _atlases.end() ? nullptr : &it->second;
    }
    // Splits a reference at its first colon: "Sprites/Shapes:MoneyBox" looks for frame "MoneyBox"
    // in sheet "Sprites/Shapes". A reference without a colon, or to a sheet the index does not
    // name, counts as missing.
    bool HasFrame(const std::string& reference) const {
        const std::size_t colon = reference.find(':');
        if (colon == std::string::npos) return false;
        const Atlas* a = Find(reference.substr(0, colon));
        return a && a->Frames.contains(reference.substr(colon + 1));
    }

private:
    Sheets() {
        _index = ReadJson(Generated / "Sprites" / "index.json");
        // Without a usable index the map stays empty and nothing is reported here, so tests have
        // to check the index before they rely on a loop over the sheets.
        if (!_index.is_object() || !_index.contains("sheets")) return;
        for (const json& s : _index["sheets"]) {
            const std::string path = s.value("path", "");
            Atlas a;
            const json atlas = ReadJson(Generated / (path + ".json"));
            if (atlas.is_object() && atlas.contains("frames")) a.Frames = atlas["frames"];
            PngSize(Generated / (path + ".png"), a.Width, a.Height);
            // Stored even if the atlas or the picture could not be read. Find then still returns
            // an entry, and the tests can report what is wrong with that sheet by its path.
            _atlases[path] = std::move(a);
        }
    }
    json _index;
    std::map<std::string, Atlas> _atlases;
};

struct Wanted {
    std::string Path;  // below Animations/
    // The identifier expected inside the template. A skin changes the path but not this: skin 5
    // loads ZOMBIE1_9_DIE from Zombie7_9/Zombie1_9Die.
    std::string Id;
    int Skin;  // -1 for the default table
};

// The default table comes first, then each skin with each zombie identifier. A path may turn up
// more than once; the test walking the list skips repeats.
std::vector<Wanted> AllTemplates() {
    std::vector<Wanted> all;
    for (const artgen::AnimationEntry& e : artgen::AnimationTable)
        all.push_back({std::string(e.Path), std::string(e.Name), -1});
    for (int skin = 0; skin < artgen::SkinCount; ++skin) {
        for (int id = artgen::FirstZombieId; id < artgen::FirstZombieId + artgen::ZombieIdCount; ++id) {
            // Uses the identifier's value as an index, which holds only while the table is in
            // value order. The SkinTable test below checks that order.
            all.push_back(
                {artgen::SkinTemplatePath(skin, id), std::string(artgen::AnimationTable[id].Name), skin});
        }
    }
    return all;
}

// Skin numbers are not folder numbers: skin 1 reads from Zombie2_1 and skin 5 from Zombie7_1. Most
// cases change just the folder and keep the file name, but skin 7 can change both: ZOMBIE1_9_DIE
// becomes Zombie8_9/Zombie1_2Die.
TEST(SkinTable, RedirectsEachSkinToItsFolderWithTheLastSkinsExceptions) {
    const struct {
        int Skin;
        const char* Id;
        const char* Path;
    } cases[] = {
        {0, "ZOMBIE1_1_IDLE", "Zombie1_1/Zombie1_1Idle"},
        {1, "ZOMBIE1_1_IDLE", "Zombie2_1/Zombie1_1Idle"},
        {5, "ZOMBIE1_1_IDLE", "Zombie7_1/Zombie1_1Idle"},
        {5, "ZOMBIE1_9_DIE", "Zombie7_9/Zombie1_9Die"},
        {6, "ZOMBIE1_5_WALK", "Zombie6_5/Zombie1_5Walk"},
        {7, "ZOMBIE1_1_ATTACK", "Zombie8_1/Zombie1_1Attack"},
        {7, "ZOMBIE1_2_DIE", "Zombie8_2/Zombie1_2Die"},
        {7, "ZOMBIE1_3_IDLE", "Zombie8_3/Zombie1_2Idle"},
        {7, "ZOMBIE1_4_WALK", "Zombie8_4/Zombie1_1Walk"},
        {7, "ZOMBIE1_8_ATTACK", "Zombie8_8/Zombie1_1Attack"},
        {7, "ZOMBIE1_9_DIE", "Zombie8_9/Zombie1_2Die"},
    };
    for (const auto& c : cases) {
        int id = -1;
        for (const auto& e : artgen::AnimationTable) {
            if (e.Name == c.Id) id = e.Id;
        }
        // An identifier absent from the table leaves id at -1. Stopping here keeps that value from
        // reaching SkinTemplatePath.
        ASSERT_GE(id, 0) << c.Id;
        EXPECT_EQ(artgen::SkinTemplatePath(c.Skin, id), c.Path) << "skin " << c.Skin << " " << c.Id;
    }
    // The table lists the identifiers in value order.
    for (std::size_t i = 0; i < artgen::AnimationTable.size(); ++i)
        EXPECT_EQ(artgen::AnimationTable[i].Id, int(i));
}

// Checks one template; a failed assertion ends only this template's checks.
void CheckTemplate(const Sheets& sheets, const Wanted& w) {
    const fs::path file = Generated / "Animations" / (w.Path + ".prefab.json");
    const json t = ReadJson(file);
    ASSERT_TRUE(t.is_object()) << "missing or unreadable: " << file;
    // The name must be the last part of the path: "Zombie7_9/Zombie1_9Die" needs "Zombie1_9Die". A
    // path without a slash is compared whole.
    EXPECT_EQ(t.value("name", ""),
              w.Path.substr(w.Path.rfind('/') == std::string::npos ? 0 : w.Path.rfind('/') + 1));
    // Asserted rather than expected, because the following lines read component 0 directly.
    ASSERT_TRUE(t.contains("components") && t["components"].is_array() && t["components"].size() == 1);
    const json& c = t["components"][0];
    EXPECT_EQ(c.value("type", ""), "SpriteAnimation");
    // The loader hands a template out by its ID, so it must be the identifier it is loaded for.
    EXPECT_EQ(c.value("ID", ""), w.Id);
    ASSERT_TRUE(c.contains("Frames") && c["Frames"].is_array() && !c["Frames"].empty());
    ASSERT_TRUE(c.contains("Duration") && c["Duration"].is_array());
    // Frames and durations are parallel lists, one duration for each frame.
    ASSERT_EQ(c["Frames"].size(), c["Duration"].size());
    for (const json& d : c["Duration"]) EXPECT_TRUE(d.is_number() && d.get<double>() > 0);
    for (const json& f : c["Frames"])
        EXPECT_TRUE(f.is_string() && sheets.HasFrame(f.get<std::string>())) << f;
    ASSERT_TRUE(c.contains("Loop") && c["Loop"].is_boolean());
    ASSERT_TRUE(c.contains("EventFrame") && c["EventFrame"].is_number_integer());
    const int event = c["EventFrame"].get<int>();
    // -1 stands for no event frame; otherwise it is an index into Frames. With four frames, -1 to
    // 3 pass and 4 fails.
    EXPECT_TRUE(event >= -1 && event < int(c["Frames"].size()));
    // Dying and attacking report their end, so they must not loop; attacks land on an event frame.
    const bool die = w.Id.ends_with("_DIE"), attack = w.Id.ends_with("_ATTACK");
    if (die || attack) {
        EXPECT_FALSE(c["Loop"].get<bool>());
    }
    // The range check above lets -1 through, so an attack needs this stricter one.
    if (attack) {
        EXPECT_GE(event, 0);
    }
    // An identifier with any other ending may loop or not; for it Loop only has to be a boolean.
    if (w.Id.ends_with("_IDLE") || w.Id.ends_with("_WALK") || w.Id.ends_with("_SWIM")) {
        EXPECT_TRUE(c["Loop"].get<bool>());
    }
}

TEST(AnimationTemplates, EveryIdentifierAndSkinRedirectionHasAPlayableTemplate) {
    const Sheets& sheets = Sheets::Get();
    // Without the index no frame reference could be resolved, and each template would fail for the
    // same reason. One failure here says it instead.
    ASSERT_TRUE(sheets.Index().is_object()) << "no readable " << (Generated / "Sprites" / "index.json");
    std::set<std::string> checked;
    for (const Wanted& w : AllTemplates()) {
        // insert reports false for a path already seen, so a shared template is checked once,
        // against the identifier of its first entry.
        if (!checked.insert(w.Path).second) continue;
        // Most checks in CheckTemplate do not print the path; the trace adds it to their failures.
        SCOPED_TRACE(w.Path);
        CheckTemplate(sheets, w);
    }
}

TEST(SpriteSheets, AtlasesMatchTheirPicturesAndTheIndex) {
    const Sheets& sheets = Sheets::Get();
    ASSERT_TRUE(sheets.Index().is_object());
    EXPECT_EQ(sheets.Index().value("pixelsPerUnit", 0), 100);
    ASSERT_FALSE(sheets.Index()["sheets"].empty());
    for (const json& s : sheets.Index()["sheets"]) {
        const std::string path = s.value("path", "");
        SCOPED_TRACE(path);
        const Atlas* a = sheets.Find(path);
        ASSERT_NE(a, nullptr);
        // Read again because the loaded Atlas keeps only the frames, not the other fields of the
        // file.
        const json atlas = ReadJson(Generated / (path + ".json"));
        ASSERT_TRUE(atlas.is_object()) << "unreadable atlas";
        EXPECT_EQ(atlas.value("pixelsPerUnit", 0), 100);
        ASSERT_GT(a->Width, 0) << "unreadable picture";
        EXPECT_LE(a->Width, 2048);
        EXPECT_LE(a->Height, 2048);
        EXPECT_EQ(s.value("width", 0), a->Width);
        EXPECT_EQ(s.value("height", 0), a->Height);
        EXPECT_FALSE(a->Frames.empty()) << "a sheet without frames";
        std::set<std::string> listed;
        for (const json& f : s["frames"]) listed.insert(f.get<std::string>());
        // Equal counts here, together with the lookup of each atlas name below, prove that both
        // lists hold the same names. Either check alone would miss a frame present on one side
        // only.
        EXPECT_EQ(listed.size(), a->Frames.size()) << "index and atlas list different frames";
        for (const auto& [name, f] : a->Frames.items()) {
            EXPECT_TRUE(listed.count(name)) << name;
            // The defaults lie outside the allowed range, so a missing field fails the next check.
            // In a picture 512 wide, x 500 with w 12 ends at 512 and passes; w 13 does not.
            const int x = f.value("x", -1), y = f.value("y", -1), w = f.value("w", 0), h = f.value("h", 0);
            EXPECT_TRUE(x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= a->Width && y + h <= a->Height)
                << name << " lies outside the picture";
            ASSERT_TRUE(f.contains("pivot") && f["pivot"].size() == 2) << name;
            // Pivots are fractions of the frame's size, not pixels.
            for (const json& v : f["pivot"])
                EXPECT_TRUE(v.get<double>() >= 0 && v.get<double>() <= 1) << name;
        }
    }
}

// The sheet list, or a failure: a missing index must not leave the checks below with nothing to do.
const json& SheetList() {
    // Static because the function returns a reference, which must outlive the call.
    static const json none = json::array();
    const json& index = Sheets::Get().Index();
    const bool listed = index.is_object() && index.contains("sheets") && index["sheets"].is_array() &&
                        !index["sheets"].empty();
    // Expected, not asserted: gtest's fatal assertions need a function returning void. The caller
    // gets the empty list, and its test still fails through this line.
    EXPECT_TRUE(listed) << "no sheets in " << (Generated / "Sprites" / "index.json");
    return listed ? index["sheets"] : none;
}

TEST(SpriteSheets, FramesOfOneSheetDoNotOverlap) {
    for (const json& s : SheetList()) {
        const Atlas* a = Sheets::Get().Find(s.value("path", ""));
        ASSERT_NE(a, nullptr);
        std::vector<std::pair<std::string, SDL_Rect>> rects;
        for (const auto& [name, f] : a->Frames.items())
            rects.push_back({name, {f.value("x", 0), f.value("y", 0), f.value("w", 0), f.value("h", 0)}});
        for (std::size_t i = 0; i < rects.size(); ++i) {
            // Starting at i + 1 compares each pair once and no frame with itself. Frames that
            // merely share a border pass: x 0 with w 64 ends where x 64 begins.
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(SDL_HasIntersection(&rects[i].second, &rects[j].second))
                    << s.value("path", "") << ": " << rects[i].first << " overlaps " << rects[j].first;
            }
        }
    }
}

// Frame names must equal the names in CellShapeNames exactly, so renaming a shape there means
// renaming its picture too.
TEST(SpriteSheets, EveryShapeTemplateHasAPicture) {
    const Atlas* shapes = Sheets::Get().Find("Sprites/Shapes");
    ASSERT_NE(shapes, nullptr);
    for (std::string_view name : Kestrum::CellEngine::CellShapeNames)
        EXPECT_TRUE(shapes->Frames.contains(std::string(name))) << name;
    EXPECT_TRUE(shapes->Frames.contains("MoneyBox"));
}

// A frame whose drawing runs into its border has been cut off: a blade tip, a tail or an
// outline ends in a straight edge. Only pictures made to meet their neighbours may touch.
TEST(SpriteSheets, NoDrawingIsCutOffAtItsFrameEdge) {
    const std::set<std::string> tiledSheets = {
        "Sprites/Backgrounds",     "Sprites/Backgrounds1", "Sprites/Backgrounds2", "Sprites/Backgrounds3",
        "Sprites/Backdrop",        "Sprites/Backdrop1",    "Sprites/Backdrop2",    "Sprites/Backdrop3",
        "Sprites/Grassland@64x64", "Sprites/Fence"};
    // Tiles, stretched panels and the flat dimming square fill their frames on purpose.
    const char* fullBleed[] = {"WaterTile_", "River_", "Panel", "Dim", "Solid"};
    for (const json& s : SheetList()) {
        const std::string path = s.value("path", "");
        if (tiledSheets.count(path)) continue;
        const Atlas* a = Sheets::Get().Find(path);
        ASSERT_NE(a, nullptr) << path;
        const std::string png = (Generated / (path + ".png")).string();
        SDL_Surface* raw = IMG_Load(png.c_str());
        ASSERT_NE(raw, nullptr) << png << ": " << IMG_GetError();
        std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> pixels(
            SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
        SDL_FreeSurface(raw);
        ASSERT_NE(pixels, nullptr);
        auto alpha = [&](int x, int y) {
            return static_cast<const std::uint8_t*>(pixels->pixels)[y * pixels->pitch + x * 4 + 3];
        };
        for (const auto& [name, f] : a->Frames.items()) {
            if (std::any_of(std::begin(fullBleed), std::end(fullBleed),
                            [&name = name](const char* p) { return name.rfind(p, 0) == 0; }))
                continue;
            const int x = f["x"].get<int>(), y = f["y"].get<int>(), w = f["w"].get<int>(),
                      h = f["h"].get<int>();
            int touching = 0;
            for (int i = 0; i < w; ++i) touching += (alpha(x + i, y) > 40) + (alpha(x + i, y + h - 1) > 40);
            for (int j = 0; j < h; ++j) touching += (alpha(x, y + j) > 40) + (alpha(x + w - 1, y + j) > 40);
            EXPECT_EQ(touching, 0) << path << ":" << name << " is cut off at its edge";
        }
    }
}

// A sheet's picture as RGBA bytes, read through the game's image loader.
using Pixels = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
// Returns an empty pointer if loading or converting fails and reports nothing itself; callers must
// assert on the result before reading it.
Pixels LoadPixels(const std::string& sheetPath) {
    const std::string png = (Generated / (sheetPath + ".png")).string();
    SDL_Surface* raw = IMG_Load(png.c_str());
    // The deleter is a plain function pointer, so it has to be supplied even for an empty result.
    if (!raw) return Pixels(nullptr, &SDL_FreeSurface);
    Pixels out(SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    SDL_FreeSurface(raw);
    return out;
}

// Copies just the frame's own part of each row, leaving out neighbouring frames and row padding.
// The result has w * h * 4 bytes: 8192 for a frame of 64 x 32.
std::vector<std::uint8_t> FramePixels(const SDL_Surface& s, const json& f) {
    std::vector<std::uint8_t> out;
    const auto* base = static_cast<const std::uint8_t*>(s.pixels);
    const int x = f["x"].get<int>(), y = f["y"].get<int>(), w = f["w"].get<int>(), h = f["h"].get<int>();
    for (int row = y; row < y + h; ++row)
        out.insert(out.end(), base + row * s.pitch + x * 4, base + row * s.pitch + (x + w) * 4);
    return out;
}

// On a phone the herd is a few dozen pixels tall: a zombie in a pirate's coat must still read as a
// zombie. Drawn at game size on sand and shrunk four times more (six in all), the zombie shows
// clearly more of its green than the living pirate of the same costume.
TEST(CharacterArt, ZombiesTellFromPiratesOfTheSameCoatAtPhoneSize) {
    auto greenShare = [](const std::string& sheet, const std::string& frame) {
        const Atlas* a = Sheets::Get().Find(sheet);
        Pixels pixels = LoadPixels(sheet);
        if (!a || !pixels || !a->Frames.contains(frame)) {
            ADD_FAILURE() << sheet << ":" << frame << " missing";
            return 0.0;
        }
        const json& f = a->Frames[frame];
        const int w = f["w"].get<int>(), h = f["h"].get<int>(), s = 6;
        const auto bytes = FramePixels(*pixels, f);
        const double sand[3] = {0xf1, 0xd7, 0x9b};
        int drawn = 0, green = 0;
        for (int by = 0; by + s <= h; by += s)
            for (int bx = 0; bx + s <= w; bx += s) {
                double rgb[3] = {0, 0, 0}, alpha = 0;
                for (int y = by; y < by + s; ++y)
                    for (int x = bx; x < bx + s; ++x) {
                        const std::uint8_t* p = &bytes[(std::size_t(y) * w + x) * 4];
                        const double k = p[3] / 255.0;
                        for (int c = 0; c < 3; ++c) rgb[c] += p[c] * k + sand[c] * (1 - k);
                        alpha += k;
                    }
                if (alpha < s * s / 2.0) continue;
                ++drawn;
                green += rgb[1] > rgb[0] + 20 * s * s && rgb[1] > rgb[2] + 20 * s * s;
            }
        return drawn ? double(green) / drawn : 0.0;
    };
    // Zombie looks of the classic skin and the pirate kind each one used to be.
    const std::pair<int, int> looks[] = {{2, 1}, {3, 2}, {4, 3}, {5, 5}, {6, 6}, {7, 1}, {8, 2}};
    for (auto [look, kind] : looks) {
        const std::string z = "Zombie1_" + std::to_string(look), pirate = "Pirate" + std::to_string(kind);
        const double zombie = greenShare("Sprites/" + z, z + "Walk_0");
        const double living = greenShare("Sprites/" + pirate, pirate + "_Walk_0");
        EXPECT_GT(zombie, living + 0.12) << z << " (" << zombie << ") vs " << pirate << " (" << living << ")";
    }
}

// A swimmer is a pirate to catch like any other: out of the water to the chest, not a head on the
// waves, so it reads at the size of a walker.
TEST(CharacterArt, SwimmersShowAsMuchAsTwoThirdsOfAWalker) {
    auto drawnHeight = [](const std::string& sheet, const std::string& frame) {
        const Atlas* a = Sheets::Get().Find(sheet);
        Pixels pixels = LoadPixels(sheet);
        if (!a || !pixels || !a->Frames.contains(frame)) {
            ADD_FAILURE() << sheet << ":" << frame << " missing";
            return 0;
        }
        const json& f = a->Frames[frame];
        const int w = f["w"].get<int>(), h = f["h"].get<int>();
        const auto bytes = FramePixels(*pixels, f);
        int top = h, bottom = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (bytes[(std::size_t(y) * w + x) * 4 + 3] > 40)
                    top = std::min(top, y), bottom = std::max(bottom, y);
        return bottom >= top ? bottom - top + 1 : 0;
    };
    for (int kind = 1; kind <= 6; ++kind) {
        const std::string sheet = "Sprites/Pirate" + std::to_string(kind),
                          name = "Pirate" + std::to_string(kind);
        const int walker = drawnHeight(sheet, name + "_Walk_0");
        for (int i = 0; i < 4; ++i) {
            const int swimmer = drawnHeight(sheet, name + "_Swim_" + std::to_string(i));
            EXPECT_GE(swimmer * 3, walker * 2)
                << name << "_Swim_" << i << ": " << swimmer << " px against " << walker;
        }
    }
}

// Effects must read at a glance over the island: dust and smoke stand apart from the sand in
// brightness, the bomb's ring has both a dark and a bright edge, and a zombie's death is green, not
// the grey dust of a broken obstacle.
TEST(EffectArt, EffectsReadOnSandAndAZombieDiesGreen) {
    auto luminance = [](const std::uint8_t* p) {
        return (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
    };
    const double sand = (0.2126 * 0xf1 + 0.7152 * 0xd7 + 0.0722 * 0x9b) / 255.0;
    struct Stats {
        double Contrast = 0;  // mean |luminance - sand's| over the drawn pixels
        double Green = 0;     // share of drawn pixels that are green
        int Dark = 0, Bright = 0;
    };
    auto measure = [&](const std::string& sheet, const std::string& frame) {
        Stats st;
        const Atlas* a = Sheets::Get().Find(sheet);
        Pixels pixels = LoadPixels(sheet);
        if (!a || !pixels || !a->Frames.contains(frame)) {
            ADD_FAILURE() << sheet << ":" << frame << " missing";
            return st;
        }
        const auto bytes = FramePixels(*pixels, a->Frames[frame]);
        double n = 0;
        for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
            if (bytes[i + 3] < 128) continue;
            const double l = luminance(&bytes[i]);
            st.Contrast += std::abs(l - sand);
            st.Green += bytes[i + 1] > bytes[i] + 25 && bytes[i + 1] > bytes[i + 2] + 25;
            st.Dark += l < 0.3;
            st.Bright += l > 0.85;
            ++n;
        }
        if (n > 0) st.Contrast /= n, st.Green /= n;
        return st;
    };
    for (const char* frame : {"RockHit_2", "RockHit_3", "WoodHit_2", "WoodHit_3"})
        EXPECT_GT(measure("Sprites/Effects", frame).Contrast, 0.35) << frame << " is lost on the sand";
    EXPECT_GT(measure("Sprites/Weapons", "Explosion_6").Contrast, 0.35)
        << "the blast's smoke is lost on the sand";
    const Stats ring = measure("Sprites/Weapons", "BombBlast");
    EXPECT_GT(ring.Dark, 500) << "the blast ring has no dark edge";
    EXPECT_GT(ring.Bright, 500) << "the blast ring has no bright edge";
    for (const char* frame : {"ZombieDeath_1", "ZombieDeath_2", "ZombieDeath_3"})
        EXPECT_GT(measure("Sprites/Effects", frame).Green, 0.4) << frame << " is not the zombies' own green";
    EXPECT_LT(measure("Sprites/Effects", "RockHit_2").Green, 0.05);
}

// "<clip>_<n>" names a frame of a clip; anything else is a single picture.
std::string ClipOf(const std::string& frame) {
    // Only the part after the last underscore decides. "Zombie1_1Idle_3" gives "Zombie1_1Idle",
    // while "Zombie1_1Idle" gives "" because "1Idle" is not all digits. A name ending in an
    // underscore also gives "".
    const std::size_t u = frame.rfind('_');
    if (u == std::string::npos || u + 1 == frame.size()) return "";
    for (std::size_t i = u + 1; i < frame.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(frame[i]))) return "";
    return frame.substr(0, u);
}

// A clip showing one picture twice stutters: the frames in a row stand still.
TEST(SpriteSheets, NoClipShowsTheSamePictureTwice) {
    for (const json& s : SheetList()) {
        const std::string path = s.value("path", "");
        const Atlas* a = Sheets::Get().Find(path);
        ASSERT_NE(a, nullptr) << path;
        const Pixels pixels = LoadPixels(path);
        ASSERT_NE(pixels, nullptr) << path;
        // Clip name to its frames, each with its name for the message and its pixels for the
        // comparison. The map is made anew for each sheet, so a clip is compared within one sheet.
        std::map<std::string, std::vector<std::pair<std::string, std::vector<std::uint8_t>>>> clips;
        for (const auto& [name, f] : a->Frames.items()) {
            const std::string clip = ClipOf(name);
            if (!clip.empty()) clips[clip].push_back({name, FramePixels(*pixels, f)});
        }
        // Compares all pairs of a clip, not just neighbours, so a picture returning later in the
        // clip fails too. This concerns the stored pictures; a template may still list the same
        // frame twice.
        for (const auto& [clip, frames] : clips) {
            for (std::size_t i = 0; i < frames.size(); ++i)
                for (std::size_t j = i + 1; j < frames.size(); ++j)
                    EXPECT_TRUE(frames[i].second != frames[j].second)
                        << path << ": " << frames[i].first << " and " << frames[j].first
                        << " are the same picture";
        }
    }
}

// Characters stand, walk, strike and lie on the ground line through their pivot: a body that
// ends below it sinks into the ground, one above it floats.
TEST(SpriteSheets, CharactersRestOnTheFootLine) {
    // Counts the frames examined, so that the check at the end notices when the filters below let
    // too little through.
    int checked = 0;
    for (const json& s : SheetList()) {
        const std::string path = s.value("path", "");
        if (path.rfind("Sprites/Zombie", 0) != 0 && path.rfind("Sprites/Pirate", 0) != 0) continue;
        const Atlas* a = Sheets::Get().Find(path);
        ASSERT_NE(a, nullptr) << path;
        const Pixels pixels = LoadPixels(path);
        ASSERT_NE(pixels, nullptr) << path;
        const auto* base = static_cast<const std::uint8_t*>(pixels->pixels);
        for (const auto& [name, f] : a->Frames.items()) {
            if (name.find("Swim_") != std::string::npos) continue;  // swimmers are in the water
            const int x = f["x"].get<int>(), y = f["y"].get<int>(), w = f["w"].get<int>(),
                      h = f["h"].get<int>();
            // Sheet rows count downwards while the pivot is measured up from the frame's bottom.
            // With y 100, h 80 and pivot 0.1 the foot line lies at 100 + 80 - 8 = 172.
            const double footRow = y + h - f["pivot"][1].get<double>() * h;
            // Half the frame's strongest alpha: the body, not its soft shadow, also in faded frames.
            int strongest = 0;
            for (int row = y; row < y + h; ++row)
                for (int col = x; col < x + w; ++col)
                    strongest = std::max<int>(strongest, base[row * pixels->pitch + col * 4 + 3]);
            ASSERT_GT(strongest, 0) << path << ":" << name << " is empty";
            int lowest = -1;
            // Searches upwards from the bottom row and stops at the first row with a strong enough
            // pixel. At a strongest alpha of 255 the limit is 127; in a frame faded to 100 it is
            // 50. As strongest is above zero, its own pixel passes the limit, so a row is always
            // found.
            for (int row = y + h - 1; row >= y && lowest < 0; --row)
                for (int col = x; col < x + w; ++col)
                    if (base[row * pixels->pitch + col * 4 + 3] > strongest / 2) {
                        lowest = row;
                        break;
                    }
            // Soles reach a few pixels below the pivot; a bounce or a raised foot lifts a frame a little.
            const double below = (lowest + 1) - footRow;
            // The + 1 takes the lower edge of that pixel row. With the foot line at 172, a lowest
            // row of 174 gives 3 and passes; 179 gives 8 and fails.
            EXPECT_TRUE(below >= -4 && below <= 7)
                << path << ":" << name << " ends " << below << " px below its foot line";
            ++checked;
        }
    }
    // If sheets were renamed and no longer matched the two prefixes, the loop would check nothing
    // and pass; this minimum prevents that.
    EXPECT_GT(checked, 1000);
}

// Pixels of one world's background tiles (a sheet per world).
class BackgroundTiles : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        const Atlas* a = Sheets::Get().Find("Sprites/" + GetParam());
        ASSERT_NE(a, nullptr) << GetParam();
        _frames = a->Frames;
        _pixels = LoadPixels("Sprites/" + GetParam());
        ASSERT_NE(_pixels, nullptr) << IMG_GetError();
    }
    // One column of a tile as RGBA bytes.
    std::vector<std::uint8_t> Column(const json& f, int column) const {
        std::vector<std::uint8_t> out;
        const auto* base = static_cast<const std::uint8_t*>(_pixels->pixels);
        for (int y = f["y"].get<int>(); y < f["y"].get<int>() + f["h"].get<int>(); ++y) {
            const std::uint8_t* p = base + y * _pixels->pitch + (f["x"].get<int>() + column) * 4;
            out.insert(out.end(), p, p + 4);
        }
        return out;
    }
    static double MeanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        double sum = 0;
        for (std::size_t i = 0; i < a.size(); ++i) sum += std::abs(int(a[i]) - int(b[i]));
        return a.empty() ? 0 : sum / a.size();
    }
    json _frames;
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> _pixels{nullptr, &SDL_FreeSurface};
};

INSTANTIATE_TEST_SUITE_P(EveryWorld, BackgroundTiles,
                         testing::Values("Backgrounds", "Backgrounds1", "Backgrounds2", "Backgrounds3"));

// A level of another chapter must not look like the beach again: each world's tiles and sky sit
// clearly apart in colour from every other world's.
TEST(Worlds, EachWorldHasColoursOfItsOwn) {
    auto meanColour = [](const std::string& sheet) {
        auto pixels = LoadPixels("Sprites/" + sheet);
        std::array<double, 3> sum{};
        double n = 0;
        if (!pixels) return sum;
        const auto* base = static_cast<const std::uint8_t*>(pixels->pixels);
        for (int y = 0; y < pixels->h; y += 2)
            for (int x = 0; x < pixels->w; x += 2) {
                const std::uint8_t* p = base + y * pixels->pitch + x * 4;
                if (p[3] < 255) continue;
                for (int c = 0; c < 3; ++c) sum[c] += p[c];
                ++n;
            }
        for (double& v : sum) v /= std::max(1.0, n);
        return sum;
    };
    for (const char* kind : {"Backgrounds", "Backdrop"}) {
        std::vector<std::array<double, 3>> worlds;
        for (const char* suffix : {"", "1", "2", "3"})
            worlds.push_back(meanColour(std::string(kind) + suffix));
        for (std::size_t a = 0; a < worlds.size(); ++a)
            for (std::size_t b = a + 1; b < worlds.size(); ++b) {
                double distance = 0;
                for (int c = 0; c < 3; ++c) distance += std::abs(worlds[a][c] - worlds[b][c]);
                EXPECT_GT(distance, 30.0) << kind << ": worlds " << a << " and " << b << " look alike";
            }
    }
}

TEST_P(BackgroundTiles, AtLeastEightFullHeightTilesOfOneTileWidth) {
    int tiles = 0;
    for (const auto& [name, f] : _frames.items()) {
        if (name.rfind("Background", 0) != 0) continue;
        ++tiles;
        EXPECT_EQ(f["w"].get<int>(), 512) << name;
        EXPECT_EQ(f["h"].get<int>(), 540) << name;
    }
    EXPECT_GE(tiles, 8);
}

TEST_P(BackgroundTiles, AnyTileJoinsAnyOtherWithoutASeam) {
    std::vector<std::pair<std::string, json>> tiles;
    for (const auto& [name, f] : _frames.items()) {
        if (name.rfind("Background", 0) == 0) tiles.push_back({name, f});
    }
    ASSERT_GE(tiles.size(), 2u);
    const auto left0 = Column(tiles[0].second, 0);
    const auto right0 = Column(tiles[0].second, 511);
    for (const auto& [name, f] : tiles) {
        const auto left = Column(f, 0), right = Column(f, 511);
        // Opaque edges: a transparent edge would show the backdrop through the seam.
        for (std::size_t i = 3; i < left.size(); i += 4) {
            ASSERT_EQ(left[i], 255) << name;
            ASSERT_EQ(right[i], 255) << name;
        }
        // Every tile shares its edge columns, so any order joins as well as the first tile with itself.
        EXPECT_EQ(left, left0) << name << " left edge differs from " << tiles[0].first;
        EXPECT_EQ(right, right0) << name << " right edge differs from " << tiles[0].first;
        // The right edge continues into the next tile's left edge.
        EXPECT_LT(MeanDifference(right, left), 6.0) << name;
    }
}

}  // namespace
