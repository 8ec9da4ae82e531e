#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Bounds-checked reader over a flat little-endian content file. The first failure sticks:
// later reads return false and Error() keeps the message, which names the file, the byte
// offset and the field being read (for example "levels: byte 14 (Levels[0].Sequences[1].Duration)").
class LittleEndianReader {
public:
    LittleEndianReader(std::span<const std::uint8_t> data, std::string fileName);

    bool ReadInt32(std::int32_t& value, std::string_view field);
    bool ReadFloat(float& value, std::string_view field);
    bool ReadByte(std::uint8_t& value, std::string_view field);
    bool ReadBytes(std::vector<std::uint8_t>& out, std::size_t count, std::string_view field);

    // An element count: negative counts are refused, and so is any count whose elements could not
    // fit in the bytes left (each element takes at least minElementBytes), so a corrupt count can
    // never drive a huge allocation.
    bool ReadCount(std::int32_t& count, std::size_t minElementBytes, std::string_view field);

    // A count followed by that many floats; a count of 0 leaves the array absent.
    bool ReadFloatArray(std::optional<std::vector<float>>& out, std::string_view field);

    // Fails when bytes are left over after the last record.
    bool ExpectEnd();

    void Fail(std::string_view field, std::string_view message);

    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    std::size_t Offset() const { return _offset; }
    std::size_t Remaining() const { return _data.size() - _offset; }

    // Names the record being read, so messages say which one broke ("Levels[3].Sequences[0]").
    class Scope {
    public:
        Scope(LittleEndianReader& reader, std::string_view name, long index = -1);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LittleEndianReader& _reader;
    };

private:
    bool Need(std::size_t bytes, std::string_view field, std::string_view what);
    std::string Where(std::size_t offset, std::string_view field) const;

    std::span<const std::uint8_t> _data;
    std::string _fileName;
    std::size_t _offset = 0;
    std::string _error;
    std::vector<std::string> _path;
};
