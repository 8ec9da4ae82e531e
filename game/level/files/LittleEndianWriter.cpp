/*
 * Appends values to a growing byte vector in the layout LittleEndianReader decodes, with integers,
 * floats and counts all passing through WriteU32.
 */
#include "game/level/files/LittleEndianWriter.h"
#include "engine/core/NumberText.h"

void LittleEndianWriter::WriteU32(std::uint32_t u) {
    // Shifts work on the value, not its memory layout: 513 (0x201) becomes 01 02 00 00.
    _bytes.push_back(std::uint8_t(u));
    _bytes.push_back(std::uint8_t(u >> 8));
    _bytes.push_back(std::uint8_t(u >> 16));
    _bytes.push_back(std::uint8_t(u >> 24));
}

void LittleEndianWriter::WriteInt32(std::int32_t value) {
    WriteU32(engine::BitCast<std::uint32_t>(value));
}

void LittleEndianWriter::WriteFloat(float value) {
    WriteU32(engine::BitCast<std::uint32_t>(value));
}

void LittleEndianWriter::WriteByte(std::uint8_t value) {
    _bytes.push_back(value);
}

void LittleEndianWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    _bytes.insert(_bytes.end(), bytes.begin(), bytes.end());
}

void LittleEndianWriter::WriteCount(std::size_t count) {
    WriteInt32(std::int32_t(count));
}

void LittleEndianWriter::WriteFloatArray(const std::optional<std::vector<float>>& values) {
    // A present but empty array also writes count 0, so it reads back as absent.
    if (!values) {
        WriteInt32(0);
        return;
    }
    WriteCount(values->size());
    for (float v : *values) WriteFloat(v);
}
