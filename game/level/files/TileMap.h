#pragma once

#include <cstdint>
#include <string>
#include <vector>

class LittleEndianReader;
class LittleEndianWriter;

// A small tile map as stored under "TileSet/<name>": one byte each for width and height, then
// the tile indices row by row (255 = empty cell).
class TileMap {
public:
    static constexpr std::uint8_t EmptyCell = 255;

    std::int32_t Width = 10;
    std::int32_t Height = 10;
    std::vector<std::uint8_t> TileIndexes;

    // Exactly Width x Height indices must follow the two size bytes.
    bool Load(LittleEndianReader& reader);
    // Empty when the map can be stored, otherwise why not: the sizes must fit in a byte and the
    // index array must hold exactly Width x Height cells, or the file would not read back the same.
    std::string CanSave() const;
    // Call only when CanSave() is empty.
    void Save(LittleEndianWriter& writer) const;

    bool operator==(const TileMap&) const = default;
};
