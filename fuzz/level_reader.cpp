// Any bytes given to the level file reader: it must never crash, and whatever it accepts must
// be written back, directly and through the tool's JSON, byte for byte.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/level/files/LevelContentFiles.h"
#include "game/level/files/LevelContentJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> in(data, size);
    auto levels = LevelContentFiles::ReadLevels(in, "levels");
    if (!levels) return 0;
    auto out = LevelContentFiles::WriteLevels(levels.value);
    if (!std::equal(out.begin(), out.end(), in.begin(), in.end())) std::abort();
    auto json = LevelContentJson::LevelsFromJson(LevelContentJson::LevelsToJson(levels.value), "levels.json");
    if (!json) std::abort();
    auto again = LevelContentFiles::WriteLevels(json.value);
    if (!std::equal(again.begin(), again.end(), in.begin(), in.end())) std::abort();
    return 0;
}
