// Loaders of the drawing assets (images, sprite sheets, sprites, meshes, fonts). The JSON
// reader is kept to this file.
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>

#include "engine/content/ContentCheck.h"
#include "engine/content/JsonNesting.h"
#include "engine/content/JsonText.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonProblems.h"
#include "engine/core/Transform.h"
#include "engine/render/Font.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"

namespace engine {

using json = nlohmann::json;

namespace {

// The separator goes in only once `out` holds text, so two lines give "a\nb" with no trailing
// newline, and an empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

// The nesting check looks at the raw text before the parser sees it, so a document nested too
// deeply is refused without being parsed. `name` only labels the messages.
Result<json> Parse(const std::string& text, const std::string& name) {
    if (auto deep = JsonNestingProblem(text, name)) return Result<json>::Failure(*deep);
    auto parsed = ParseJsonText<json>(text);
    if (parsed) return Result<json>::Success(std::move(parsed.value));
    // A byte position above 0 says where the text broke; without one, the parser's own words are
    // passed on instead.
    if (parsed.byte > 0)
        return Result<json>::Failure(name + ": not valid JSON (at byte " + std::to_string(parsed.byte) + ")");
    // A number beyond double range, for one: a broken file, not a reason to stop the game.
    return Result<json>::Failure(name + ": not valid JSON: " + parsed.error);
}

// Takes whole and fractional numbers alike. A value such as 1e39 fits a double but not a float, so
// it fails the finite test. By then `out` has already been written, so callers may use it only
// when this returns true.
bool ReadNumber(const json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return std::isfinite(out);
}

using AssetResult = Result<std::shared_ptr<Asset>>;

// A loaded asset of a more derived kind, as the loaders hand it back.
template <class T>
AssetResult AsAsset(Result<std::shared_ptr<T>> r) {
    // Only the pointer changes type. A failure passes through with its error text, so loaders can
    // return the result of an Open call directly.
    return {r.ok, std::move(r.error), std::move(r.value)};
}

// `path` comes without its extension. While a content check runs, the PNG is checked first and a
// failure is returned before the texture is opened.
AssetResult LoadTexture(const std::string& path) {
    auto file = Resources::FindFile(path, ".png");
    if (!file) return AssetResult::Failure("no image \"" + path + "\" (looked for " + path + ".png)");
    if (ContentCheck::Running())
        if (auto checked = Texture2D::CheckPngFile(*file); !checked)
            return AssetResult::Failure(checked.error);
    return AsAsset(Texture2D::Open(*file));
}

// Fields whose values no picture needs and that the renderer cannot draw (a line of text
// thousands of pixels tall, a sprite scaled beyond any screen).
void CheckDrawingFields(const Component& c, const std::string& where, std::vector<std::string>& problems) {
    // The casts are independent of each other: a component goes through the block of each type it
    // matches, and one matching none adds no problem.
    if (auto* text = dynamic_cast<const TextMesh*>(&c)) {
        // Both ends are allowed here, so a size of 0 passes, whereas characterSize below must be
        // above 0.
        if (text->fontSize < 0 || text->fontSize > TextMesh::MAX_FONT_SIZE)
            problems.push_back(where + ": TextMesh.fontSize " + std::to_string(text->fontSize) +
                               " is outside 0-" + std::to_string(TextMesh::MAX_FONT_SIZE));
        // Written as a negated range so that NaN is caught too: every comparison with NaN is
        // false, which makes the whole condition true.
        if (!(text->characterSize > 0 && text->characterSize <= TextMesh::MAX_CHARACTER_SIZE))
            problems.push_back(where + ": TextMesh.characterSize " + std::to_string(text->characterSize) +
                               " is outside (0, " + std::to_string(int(TextMesh::MAX_CHARACTER_SIZE)) + "]");
    }
    if (auto* r = dynamic_cast<const Renderer*>(&c)) {
        // An empty layer name is accepted unchecked; a negative order is how an unknown name
        // shows.
        if (!r->sortingLayerName.empty() && ProjectSettings::SortingLayerOrder(r->sortingLayerName) < 0)
            problems.push_back(where + ": sortingLayerName \"" + r->sortingLayerName +
                               "\" is not a sorting layer of ProjectSettings.json");
    }
    if (auto* t = dynamic_cast<const Transform*>(&c)) {
        const Vector3 s = t->localScale();
        // Negative scales are fine, and exactly 1000 or -1000 still passes. The loop stops at the
        // first bad axis, so a transform adds at most one problem even if all three are wrong.
        for (float v : {s.x, s.y, s.z})
            if (!std::isfinite(v) || std::fabs(v) > 1000.0f) {
                problems.push_back(where + ": scale " + std::to_string(v) + " is outside -1000 to 1000");
                break;
            }
    }
}

// The sheet of the files at `filePath`, answering to `path`.
AssetResult LoadSheetFiles(const std::string& filePath, const std::string& path) {
    // The texture is loaded through Resources first, because both the atlas's location and the
    // limits for its frames come from it.
    auto texture = Resources::TryLoad<Texture2D>(filePath);
    if (!texture) return AssetResult::Failure(texture.error);
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->texture = texture.value;
    // The sheet keeps the name that was asked for, which differs from `filePath` when the files
    // are those of a high resolution twin.
    sheet->path = path;
    // The atlas must sit beside the image it describes (same content root).
    const std::string& image = texture.value->file();
    // Cuts the four characters of ".png", so "ui/hud.png" leads to "ui/hud.json". This relies on
    // the texture's file name ending in an extension of that length.
    std::string atlas = image.substr(0, image.size() - 4) + ".json";
    std::error_code ec;
    // With the error code overload a failed lookup does not throw; it counts as having no atlas,
    // and the sheet is returned with its texture alone.
    if (!std::filesystem::is_regular_file(atlas, ec)) return AssetResult::Success(sheet);  // a plain image
    auto text = Resources::ReadFile(atlas);
    if (!text) return AssetResult::Failure(text.error);
    // Frames are measured against the size of the image actually loaded. If parsing fails, the
    // half-filled sheet is dropped here and never reaches the caller.
    auto parsed = SpriteSheet::ParseAtlas(text.value, filePath + ".json", texture.value->width(),
                                          texture.value->height(), *sheet);
    if (!parsed) return AssetResult::Failure(parsed.error);
    return AssetResult::Success(sheet);
}

AssetResult LoadSheet(const std::string& path) {
    // The twin is tried only if high resolution is in use, the path has a twin and its PNG exists.
    // A missing twin therefore falls back silently, while one that fails to load logs a warning
    // first.
    if (SpriteSheet::UsesHighResolution()) {
        const std::string twin = SpriteSheet::HighResolutionPath(path);
        if (!twin.empty() && Resources::FindFile(twin, ".png")) {
            auto sheet = LoadSheetFiles(twin, path);
            if (sheet) return sheet;
            // A broken twin costs sharpness, not the picture.
            Debug::LogWarning(sheet.error + "; using " + path + " instead");
        }
    }
    return LoadSheetFiles(path, path);
}

AssetResult LoadSprite(const std::string& path) {
    // Splits at the last colon: "ui/hud:heart" gives the sheet "ui/hud" and the frame "heart". A
    // frame name containing a colon could not be reached this way.
    auto colon = path.rfind(':');
    // Refuses a missing colon, an empty sheet name and an empty frame name, so both parts below
    // have at least one character.
    if (colon == std::string::npos || colon == 0 || colon + 1 == path.size())
        return AssetResult::Failure("\"" + path + "\" is not a sprite reference \"<sheet>:<frame>\"");
    std::string sheetPath = path.substr(0, colon), frame = path.substr(colon + 1);
    // Going through Resources rather than calling LoadSheet keeps sprites on the same loading
    // route as sheets asked for directly.
    auto sheet = Resources::TryLoad<SpriteSheet>(sheetPath);
    if (!sheet) return AssetResult::Failure(sheet.error);
    auto sprite = sheet.value->GetSprite(frame);
    if (!sprite)
        return AssetResult::Failure("sprite \"" + path + "\": the sheet " + sheetPath + " has no frame \"" +
                                    frame + "\"");
    return AssetResult::Success(sprite);
}

// A mesh file takes one of two forms: a reference to a sprite, whose mesh is returned as
// FromSprite makes it, or its own vertex and triangle lists, which are read, validated and given
// bounds here.
AssetResult LoadMesh(const std::string& path) {
    auto file = Resources::FindFile(path, ".mesh.json");
    if (!file) return AssetResult::Failure("no mesh \"" + path + "\" (looked for " + path + ".mesh.json)");
    std::string name = path + ".mesh.json";
    auto text = Resources::ReadFile(*file);
    if (!text) return AssetResult::Failure(text.error);
    auto parsed = Parse(text.value, name);
    if (!parsed) return AssetResult::Failure(parsed.error);
    json& j = parsed.value;
    if (!j.is_object()) return AssetResult::Failure(JsonProblems::Line(name, "", "expected an object"));
    if (j.contains("sprite")) {
        // The size test makes "sprite" the sole key, so a file mixing it with vertex data is
        // refused rather than partly ignored.
        if (j.size() != 1 || !j["sprite"].is_string())
            return AssetResult::Failure(JsonProblems::Line(
                name, "", "a sprite mesh is {\"sprite\": \"<sheet>:<frame>\"} and nothing else"));
        auto sprite = Resources::TryLoad<Sprite>(j["sprite"].get<std::string>());
        if (!sprite) return AssetResult::Failure(JsonProblems::Line(name, "/sprite", sprite.error));
        return AssetResult::Success(Mesh::FromSprite(*sprite.value));
    }
    auto mesh = std::make_shared<Mesh>();
    // Problems are gathered instead of returning at the first, so one load reports everything
    // found wrong in the lists.
    std::vector<std::string> problems;
    const JsonProblems report(name, problems);
    // Reads one optional list of short number arrays and hands each good entry to `put`. An absent
    // key is no problem here; the required ones are checked separately.
    auto vectors = [&](const char* key, size_t minLen, size_t maxLen, auto&& put) {
        if (!j.contains(key)) return;
        const json& a = j[key];
        if (!a.is_array()) {
            report.Add(JsonPath("", key), "expected a list");
            return;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            // Numbers left out keep these defaults: the vertex [2, 3] becomes (2, 3, 0), and the
            // colour [1, 0, 0] gets alpha 1. The array has four slots, so `maxLen` must not exceed
            // 4.
            float f[4] = {0, 0, 0, 1};
            // The length is tested before any number is read, which keeps the loop below from
            // writing past the end of `f`.
            bool ok = a[i].is_array() && a[i].size() >= minLen && a[i].size() <= maxLen;
            for (size_t k = 0; ok && k < a[i].size(); ++k) ok = ReadNumber(a[i][k], f[k]);
            if (!ok) {
                report.Add(JsonPath(JsonPath("", key), i), "expected " + std::to_string(minLen) + " to " +
                                                               std::to_string(maxLen) + " numbers");
                // Skipping an entry shifts the index of those after it. That does no harm, since
                // the reported problem already makes the whole load fail.
                continue;
            }
            put(f);
        }
    };
    for (auto& [key, value] : j.items())
        if (key != "vertices" && key != "uv" && key != "colors" && key != "triangles")
            report.Add(JsonPath("", key), "unknown field of a mesh");
    if (!j.contains("vertices") || !j.contains("triangles"))
        report.Add("", "a mesh needs \"vertices\" and \"triangles\"");
    vectors("vertices", 2, 3, [&](float* f) { mesh->vertices.push_back({f[0], f[1], f[2]}); });
    vectors("uv", 2, 2, [&](float* f) { mesh->uv.push_back({f[0], f[1]}); });
    vectors("colors", 3, 4, [&](float* f) { mesh->colors.push_back({f[0], f[1], f[2], f[3]}); });
    if (j.contains("triangles")) {
        const json& t = j["triangles"];
        if (!t.is_array())
            report.Add("/triangles", "expected a list of vertex indices");
        else
            for (size_t i = 0; i < t.size(); ++i) {
                // The JSON type decides, so 1.0 is refused although its value is whole.
                if (!t[i].is_number_integer()) {
                    report.Add(JsonPath("/triangles", i), "expected a vertex index");
                    continue;
                }
                mesh->triangles.push_back(t[i].get<int>());
            }
    }
    // The mesh as a whole is validated only if every part was read, since skipped entries would
    // make its indices point at the wrong vertices.
    if (problems.empty())
        if (auto valid = mesh->Validate(); !valid) report.AddFile(valid.error);
    if (!problems.empty()) return AssetResult::Failure(Join(problems));
    mesh->RecalculateBounds();
    return AssetResult::Success(mesh);
}

// Slots come before files: a path equal to a slot name is answered by a system font or fails, and
// never falls through to a font file of the same name.
AssetResult LoadFont(const std::string& path) {
    for (const auto& slot : Font::SlotPaths()) {
        if (slot != path) continue;
        std::string file;
        int face = 0;
        if (!Font::FindSystemFont(path, file, face))
            return AssetResult::Failure(
                "font \"" + path +
                "\": no system font for it is installed (scripts/setup installs "
                "fonts-lobster, fonts-comic-neue, fonts-noto-cjk and fonts-dejavu-core)");
        return AsAsset(Font::Open(file, face));
    }
    // The first extension found wins, in this order, and its first face is used. If that file
    // fails to open, the error is returned without trying the next extension.
    for (const char* ext : {".ttf", ".otf", ".ttc"})
        if (auto file = Resources::FindFile(path, ext)) return AsAsset(Font::Open(*file, 0));
    return AssetResult::Failure("no font \"" + path + "\" (not a font slot, and no " + path +
                                ".ttf, .otf or .ttc)");
}

// The constructor runs when the global `g_registration` is initialised, so the loaders are
// registered without anybody calling into this code.
struct Registration {
    Registration() {
        Resources::RegisterLoader<Texture2D>({".png"}, LoadTexture);
        Resources::RegisterLoader<SpriteSheet>({".png", ".json"}, LoadSheet);
        // No extensions, because a sprite reference names a frame inside a sheet and not a file of
        // its own.
        Resources::RegisterLoader<Sprite>({}, LoadSprite);
        Resources::RegisterLoader<Mesh>({".mesh.json"}, LoadMesh);
        Resources::RegisterLoader<Font>({".ttf", ".otf", ".ttc"}, LoadFont);
        // Every PNG is checked as a sheet: one with an atlas has its frames checked against the
        // image, one without is a plain texture.
        ContentCheck::AddKind(".png", typeid(SpriteSheet));
        ContentCheck::AddKind(".mesh.json", typeid(Mesh));
        ContentCheck::AddComponentCheck(CheckDrawingFields);
    }
} g_registration;

}  // namespace

// Reports as many problems as it can find in one pass. Good frames are stored as they are met, so
// after a failure `out` may be partly filled and must not be used. Frames already in `out` are not
// cleared.
Result<> SpriteSheet::ParseAtlas(const std::string& text, const std::string& name, int imageW, int imageH,
                                 SpriteSheet& out) {
    auto parsed = Parse(text, name);
    if (!parsed) return Result<>::Failure(parsed.error);
    json& j = parsed.value;
    std::vector<std::string> problems;
    const JsonProblems report(name, problems);
    if (!j.is_object())
        return Result<>::Failure(JsonProblems::Line(name, "", "expected an object with \"frames\""));
    for (auto& [key, value] : j.items())
        if (key != "pixelsPerUnit" && key != "frames")
            report.Add(JsonPath("", key), "unknown field of a sprite atlas");
    // Set before the field is looked at, so an atlas without it gets 100 whatever `out` held
    // before.
    out.pixelsPerUnit = 100.0f;
    if (j.contains("pixelsPerUnit")) {
        float ppu = 0;
        // ReadNumber has to come first, as `ppu` means something only when it returns true.
        if (!ReadNumber(j["pixelsPerUnit"], ppu) || ppu <= 0)
            report.Add("/pixelsPerUnit", "expected a number above 0");
        else
            out.pixelsPerUnit = ppu;
    }
    // A missing list and one of the wrong type get the same report. An empty object passes and
    // gives a sheet without frames.
    if (!j.contains("frames") || !j["frames"].is_object()) {
        report.Add("/frames", "expected an object of frames");
    } else {
        for (auto& [frameName, f] : j["frames"].items()) {
            const std::string at = JsonPath("/frames", frameName);
            if (!f.is_object()) {
                report.Add(at, "expected {\"x\", \"y\", \"w\", \"h\", \"pivot\"}");
                continue;
            }
            // Tracks this frame alone: a bad one is left out while the rest are still checked.
            bool ok = true;
            for (auto& [key, value] : f.items())
                if (key != "x" && key != "y" && key != "w" && key != "h" && key != "pivot") {
                    report.Add(JsonPath(at, key), "unknown field of a frame");
                    ok = false;
                }
            int v[4] = {0, 0, 0, 0};
            const char* keys[4] = {"x", "y", "w", "h"};
            for (int k = 0; k < 4; ++k) {
                if (!f.contains(keys[k]) || !f[keys[k]].is_number_integer()) {
                    report.Add(JsonPath(at, keys[k]), "expected a whole number of pixels");
                    ok = false;
                    continue;
                }
                // Read as a wide integer so that the range is tested before the value is narrowed
                // to int.
                long long n = f[keys[k]].get<long long>();
                // The limit is 1048576. It keeps the sums of position and size below at 2097152 or
                // less, far from overflowing an int.
                if (n < 0 || n > 1 << 20) {
                    report.Add(JsonPath(at, keys[k]), "out of range");
                    ok = false;
                    continue;
                }
                v[k] = static_cast<int>(n);
            }
            // Asked only while `ok` holds: a field that could not be read stays 0 in `v` and would
            // otherwise be reported a second time as an empty frame.
            if (ok && (v[2] <= 0 || v[3] <= 0)) {
                report.Add(at, "an empty frame (" + std::to_string(v[2]) + "x" + std::to_string(v[3]) + ")");
                ok = false;
            }
            // A frame may touch the edge: in an image 128 wide, x 96 with w 32 reaches 128 and
            // passes, while x 97 reaches 129 and is refused.
            if (ok && (v[0] + v[2] > imageW || v[1] + v[3] > imageH)) {
                report.Add(at, "the frame (" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " +
                                   std::to_string(v[2]) + "x" + std::to_string(v[3]) +
                                   ") reaches outside the " + std::to_string(imageW) + "x" +
                                   std::to_string(imageH) + " image");
                ok = false;
            }
            // The centre, used when the frame names no pivot. A given pivot must be two finite
            // numbers but is not held to the range 0 to 1.
            Vector2 pivot{0.5f, 0.5f};
            if (f.contains("pivot")) {
                const json& p = f["pivot"];
                // The size test must stay ahead of the reads, since indexing a const JSON array
                // past its end is undefined.
                if (!p.is_array() || p.size() != 2 || !ReadNumber(p[0], pivot.x) ||
                    !ReadNumber(p[1], pivot.y)) {
                    report.Add(at + "/pivot", "expected [x, y]");
                    ok = false;
                }
            }
            if (ok)
                out.frames[frameName] =
                    Frame{Rect(float(v[0]), float(v[1]), float(v[2]), float(v[3])), pivot};
        }
    }
    // One bad frame or unknown field fails the whole atlas, with all the messages joined into one
    // error.
    if (!problems.empty()) return Result<>::Failure(Join(problems));
    return Result<>::Success();
}

}  // namespace engine
