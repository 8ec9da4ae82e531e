// Any bytes given to the difficulty file reader: it must never crash, and whatever it accepts must
// be written back, directly and through the tool's JSON, byte for byte.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/level/files/LevelContentFiles.h"
#include "game/level/files/LevelContentJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> in(data, size);
    auto table = LevelContentFiles::ReadDifficulty(in, "difficulty");
    if (!table) return 0;
    auto out = LevelContentFiles::WriteDifficulty(table.value);
    if (!std::equal(out.begin(), out.end(), in.begin(), in.end())) std::abort();
    auto json = LevelContentJson::DifficultyFromJson(LevelContentJson::DifficultyToJson(table.value),
                                                     "difficulty.json");
    if (!json) std::abort();
    auto again = LevelContentFiles::WriteDifficulty(json.value);
    if (!std::equal(again.begin(), again.end(), in.begin(), in.end())) std::abort();
    return 0;
}
