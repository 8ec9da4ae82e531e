/*
 * Gathers the template paths that the animation table and the skins ask for, matches each to a
 * clip in the given sheets, and writes one small JSON document per path. Clips left over then get
 * a template under their own sheet and clip name. The index comes last because it lists the
 * templates the earlier passes produced. Problems are collected as text and do not stop the run.
 * The sheets are only read here, sizes included, so they have to be packed beforehand.
 */
#include "tools/artgen/TemplateWriter.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"
#include "tools/artgen/AnimationTable.h"

namespace artgen {

namespace {

using Json = nlohmann::ordered_json;

// Animals and the campfire have bare template names; these are their sheets.
const std::map<std::string, std::string>& BareNameSheets() {
    static const std::map<std::string, std::string> sheets = {
        {"ChickenWalk", "Animals"}, {"ChickenDie", "Animals"}, {"ChickenIdle", "Animals"},
        {"PigWalk", "Animals"},     {"PigDie", "Animals"},     {"PigIdle", "Animals"},
        {"Campfire", "Fire"}};
    return sheets;
}

// One template asked for. Several entries may share a path, and WriteAll sorts out the repeats.
struct Wanted {
    std::string Path;    // below Animations/
    std::string IdName;  // ANIMATION_ID name
};

// Replaces an existing file. The error from creating the folders is not looked at by itself:
// without the folder the stream fails to open, and the check on the stream reports it.
engine::Result<> WriteJson(const std::filesystem::path& file, const Json& json) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << json.dump(1) << "\n";
    if (!out) {
        return engine::Result<>::Failure("cannot write " + file.string());
    }
    return engine::Result<>::Success();
}

}  // namespace

// A path without a slash is looked up among the bare names; one slash splits it into sheet and
// clip, so "Fire/Campfire" gives "Fire" and "Campfire". More slashes are refused. The outputs are
// set only on success, and whether that sheet and clip exist is left to the caller.
bool TemplateWriter::Resolve(const std::string& path, std::string& sheet, std::string& clip) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) {
        const auto it = BareNameSheets().find(path);
        if (it == BareNameSheets().end()) return false;
        sheet = it->second;
        clip = path;
        return true;
    }
    if (path.find('/', slash + 1) != std::string::npos) return false;
    sheet = path.substr(0, slash);
    clip = path.substr(slash + 1);
    return true;
}

std::vector<std::string> TemplateWriter::WriteAll(const std::string& outDir,
                                                  const std::vector<std::unique_ptr<SpriteSheet>>& sheets) {
    std::vector<std::string> problems;
    std::map<std::string, const SpriteSheet*> byName;
    for (const auto& s : sheets) byName[s->Name()] = s.get();

    // Every identifier's default path, then each skin's redirections of the zombie identifiers.
    std::vector<Wanted> wanted;
    for (const AnimationEntry& e : AnimationTable)
        wanted.push_back({std::string(e.Path), std::string(e.Name)});
    // AnimationTable is indexed by identifier here, so its rows must stay in identifier order. The
    // skins follow the defaults so that, where both give the same path, the default's entry is the
    // one written.
    for (int skin = 0; skin < SkinCount; ++skin) {
        for (int id = FirstZombieId; id < FirstZombieId + ZombieIdCount; ++id) {
            wanted.push_back({SkinTemplatePath(skin, id), std::string(AnimationTable[id].Name)});
        }
    }

    std::map<std::string, std::string> written;  // path -> identifier
    std::set<std::string> usedClips;             // "<sheet>/<clip>"
    Json animations = Json::array();
    auto writeTemplate = [&](const std::string& path, const std::string& idName, const SpriteSheet& sheet,
                             const ClipInfo& clip) {
        Json frames = Json::array();
        // Follows the frame naming of AddClip: a clip with 3 durations lists the frames ending in
        // _0, _1 and _2.
        for (std::size_t i = 0; i < clip.Durations.size(); ++i) {
            frames.push_back(sheet.ResourcePath() + ":" + clip.Name + "_" + std::to_string(i));
        }
        Json component = {{"type", "SpriteAnimation"},  {"ID", idName},      {"Frames", frames},
                          {"Duration", clip.Durations}, {"Loop", clip.Loop}, {"EventFrame", clip.EventFrame}};
        const std::string file = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
        Json doc = {{"name", file}, {"components", Json::array({component})}};
        // This result hides the path map of the same name; the callers update that map themselves.
        auto written = WriteJson(std::filesystem::path(outDir) / "Animations" / (path + ".prefab.json"), doc);
        if (!written) problems.push_back(written.error);
        animations.push_back({{"path", "Animations/" + path}, {"ID", idName}});
    };

    for (const Wanted& w : wanted) {
        // A repeat with the same identifier is harmless, such as a skin that keeps a default path,
        // and is skipped. A different identifier is a problem because a template holds a single
        // ID; the first one stands.
        if (auto it = written.find(w.Path); it != written.end()) {
            if (it->second != w.IdName) {
                problems.push_back("template " + w.Path + " would answer to both " + it->second + " and " +
                                   w.IdName);
            }
            continue;
        }
        std::string sheetName, clipName;
        if (!Resolve(w.Path, sheetName, clipName)) {
            problems.push_back("no sheet draws template " + w.Path);
            continue;
        }
        const auto sheet = byName.find(sheetName);
        const ClipInfo* clip = nullptr;
        if (sheet != byName.end()) {
            for (const ClipInfo& c : sheet->second->Clips()) {
                if (c.Name == clipName) clip = &c;
            }
        }
        if (!clip) {
            problems.push_back("template " + w.Path + " needs clip " + clipName + " in sheet " + sheetName);
            continue;
        }
        written[w.Path] = w.IdName;
        usedClips.insert(sheetName + "/" + clipName);
        writeTemplate(w.Path, w.IdName, *sheet->second, *clip);
    }

    // Clips no identifier plays (effects, fire, water ...) get a template of their own, without an
    // identifier.
    for (const auto& s : sheets) {
        for (const ClipInfo& c : s->Clips()) {
            const std::string key = s->Name() + "/" + c.Name;
            // usedClips catches clips already written under a bare name: "Campfire" marks
            // "Fire/Campfire" as used, so it gets no second template. The written map catches a
            // clip name that occurs twice in one sheet.
            if (usedClips.count(key) || written.count(key)) continue;
            written[key] = "NONE";
            writeTemplate(key, "NONE", *s, c);
        }
    }

    // The index the content check reads.
    Json index;
    index["pixelsPerUnit"] = SpriteSheet::PixelsPerUnit;
    Json list = Json::array();
    for (const auto& s : sheets) {
        Json frames = Json::array();
        for (const FrameInfo& f : s->Frames()) frames.push_back(f.Name);
        Json clips = Json::object();
        // The value is the clip's frame count, since there is one duration per frame.
        for (const ClipInfo& c : s->Clips()) clips[c.Name] = c.Durations.size();
        list.push_back({{"path", s->ResourcePath()},
                        {"image", s->ResourcePath() + ".png"},
                        {"atlas", s->ResourcePath() + ".json"},
                        {"width", s->Width()},
                        {"height", s->Height()},
                        {"frames", frames},
                        {"clips", clips}});
    }
    index["sheets"] = list;
    index["animations"] = animations;
    auto indexWritten = WriteJson(std::filesystem::path(outDir) / "Sprites" / "index.json", index);
    if (!indexWritten) problems.push_back(indexWritten.error);
    return problems;
}

}  // namespace artgen
