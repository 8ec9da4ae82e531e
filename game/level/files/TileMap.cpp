/*
 * Converts a tile map to and from two size bytes followed by one byte per cell. Saving takes two
 * steps: CanSave judges the map, then Save narrows the sizes and writes without testing anything
 * itself.
 */
#include "game/level/files/TileMap.h"

#include "game/level/files/LittleEndianReader.h"
#include "game/level/files/LittleEndianWriter.h"

bool TileMap::Load(LittleEndianReader& reader) {
    std::uint8_t width = 0;
    std::uint8_t height = 0;
    if (!reader.ReadByte(width, "Width") || !reader.ReadByte(height, "Height")) return false;
    // The sizes are set before the cells are read, so a load that fails on the cells leaves new
    // sizes beside the old indices.
    Width = width;
    Height = height;
    // The indices are exactly the bytes after the header, so saving reproduces the file.
    return reader.ReadBytes(TileIndexes, std::size_t(width) * height, "TileIndexes");
}

std::string TileMap::CanSave() const {
    if (Width < 0 || Width > 255)
        return "Width " + std::to_string(Width) + " does not fit in a byte (0 to 255)";
    if (Height < 0 || Height > 255)
        return "Height " + std::to_string(Height) + " does not fit in a byte (0 to 255)";
    // The range checks come first so that a negative size is never turned into a huge unsigned one
    // here.
    const std::size_t cells = std::size_t(Width) * std::size_t(Height);
    if (TileIndexes.size() != cells)
        return "TileIndexes holds " + std::to_string(TileIndexes.size()) + " cells, but a " +
               std::to_string(Width) + " x " + std::to_string(Height) + " map has " + std::to_string(cells);
    return {};
}

void TileMap::Save(LittleEndianWriter& writer) const {
    writer.WriteByte(std::uint8_t(Width));
    writer.WriteByte(std::uint8_t(Height));
    writer.WriteBytes(TileIndexes);
}
