#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Builds a flat little-endian content file in memory, whatever the host's byte order.
class LittleEndianWriter {
public:
    void WriteInt32(std::int32_t value);
    void WriteFloat(float value);
    void WriteByte(std::uint8_t value);
    void WriteBytes(std::span<const std::uint8_t> bytes);
    // An absent array is written as count 0.
    void WriteFloatArray(const std::optional<std::vector<float>>& values);
    // Element counts are int32 in every file.
    void WriteCount(std::size_t count);

    const std::vector<std::uint8_t>& Bytes() const& { return _bytes; }
    std::vector<std::uint8_t> Bytes() && { return std::move(_bytes); }

private:
    void WriteU32(std::uint32_t u);
    std::vector<std::uint8_t> _bytes;
};
