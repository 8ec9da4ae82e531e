// Any text given to the JSON readers of the level tool: no crash, and whatever they accept
// encodes to a file that reads back and converts to the same JSON again.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/level/files/LevelContentFiles.h"
#include "game/level/files/LevelContentJson.h"

namespace {

template <class Parse, class Write, class Read, class ToJson>
void Check(std::string_view text, Parse parse, Write write, Read read, ToJson toJson) {
    auto records = parse(text);
    if (!records) return;
    auto bytes = write(records.value);
    auto back = read(bytes);
    if (!back) std::abort();
    auto again = parse(toJson(back.value));
    if (!again) std::abort();
    auto rewritten = write(again.value);
    if (!std::equal(rewritten.begin(), rewritten.end(), bytes.begin(), bytes.end())) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    using F = LevelContentFiles;
    using J = LevelContentJson;
    Check(
        text, [](std::string_view t) { return J::LevelsFromJson(t, "levels.json"); }, F::WriteLevels,
        [](const std::vector<std::uint8_t>& b) { return F::ReadLevels(b); }, J::LevelsToJson);
    Check(
        text, [](std::string_view t) { return J::HazardSetsFromJson(t, "hazardsets.json"); },
        F::WriteHazardSets, [](const std::vector<std::uint8_t>& b) { return F::ReadHazardSets(b); },
        J::HazardSetsToJson);
    Check(
        text, [](std::string_view t) { return J::DifficultyFromJson(t, "difficulty.json"); },
        F::WriteDifficulty, [](const std::vector<std::uint8_t>& b) { return F::ReadDifficulty(b); },
        J::DifficultyToJson);
    Check(
        text, [](std::string_view t) { return J::TilesFromJson(t, "tiles.json"); },
        // The reader refuses what cannot be saved, so this write always succeeds.
        [](const TileMap& m) { return F::WriteTiles(m, "tiles").value; },
        [](const std::vector<std::uint8_t>& b) { return F::ReadTiles(b, "tiles"); }, J::TilesToJson);
    return 0;
}
