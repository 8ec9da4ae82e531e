// Any bytes given to the tile file reader: it must never crash, and whatever it accepts must
// be written back, directly and through the tool's JSON, byte for byte.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/level/files/LevelContentFiles.h"
#include "game/level/files/LevelContentJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> in(data, size);
    auto map = LevelContentFiles::ReadTiles(in, "TileSet/fuzz");
    if (!map) return 0;
    auto out = LevelContentFiles::WriteTiles(map.value, "TileSet/fuzz");
    if (!out || !std::equal(out.value.begin(), out.value.end(), in.begin(), in.end())) std::abort();
    auto json = LevelContentJson::TilesFromJson(LevelContentJson::TilesToJson(map.value), "fuzz.json");
    if (!json) std::abort();
    auto again = LevelContentFiles::WriteTiles(json.value, "TileSet/fuzz");
    if (!again || !std::equal(again.value.begin(), again.value.end(), in.begin(), in.end())) std::abort();
    return 0;
}
