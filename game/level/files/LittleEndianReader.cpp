/*
 * Decodes little-endian values from a byte span through one moving offset. The basic reads ask
 * Need for enough bytes before touching the data and advance only on success. The first failure
 * stores a message, after which Need refuses, so a caller can chain reads and check once. Scope
 * objects keep the path of record names that Where joins to the field for that message.
 */
#include "game/level/files/LittleEndianReader.h"
#include "engine/core/NumberText.h"

#include <utility>

// The span is not copied, so the bytes must outlive the reader.
LittleEndianReader::LittleEndianReader(std::span<const std::uint8_t> data, std::string fileName)
    : _data(data), _fileName(std::move(fileName)) {}

std::string LittleEndianReader::Where(std::size_t offset, std::string_view field) const {
    std::string path;
    for (const auto& p : _path) {
        if (!path.empty()) path += '.';
        path += p;
    }
    if (!field.empty()) {
        if (!path.empty()) path += '.';
        path += field;
    }
    std::string s = _fileName + ": byte " + std::to_string(offset);
    if (!path.empty()) s += " (" + path + ")";
    return s;
}

void LittleEndianReader::Fail(std::string_view field, std::string_view message) {
    // Keeps the first message, since later failures usually just follow from it.
    if (Failed()) return;
    _error = Where(_offset, field) + ": " + std::string(message);
}

bool LittleEndianReader::Need(std::size_t bytes, std::string_view field, std::string_view what) {
    if (Failed()) return false;
    // Comparing with what is left, rather than adding to the offset, cannot overflow for a huge
    // request.
    if (Remaining() >= bytes) return true;
    Fail(field, (what.empty() ? std::string("file ends early") : "file ends inside " + std::string(what)) +
                    " (needs " + std::to_string(bytes) + " bytes, " + std::to_string(Remaining()) + " left)");
    return false;
}

bool LittleEndianReader::ReadInt32(std::int32_t& value, std::string_view field) {
    if (!Need(4, field, "a 32-bit integer")) return false;
    const std::uint8_t* p = _data.data() + _offset;
    // Widening to unsigned before shifting avoids signed overflow in the top byte. Bytes 01 02 00
    // 00 give 0x201, which is 513, on any host.
    std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                      std::uint32_t(p[3]) << 24;
    value = engine::BitCast<std::int32_t>(u);
    _offset += 4;
    return true;
}

bool LittleEndianReader::ReadFloat(float& value, std::string_view field) {
    if (!Need(4, field, "a 32-bit float")) return false;
    const std::uint8_t* p = _data.data() + _offset;
    std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                      std::uint32_t(p[3]) << 24;
    value = engine::BitCast<float>(u);
    _offset += 4;
    return true;
}

bool LittleEndianReader::ReadByte(std::uint8_t& value, std::string_view field) {
    if (!Need(1, field, "a byte")) return false;
    value = _data[_offset++];
    return true;
}

bool LittleEndianReader::ReadBytes(std::vector<std::uint8_t>& out, std::size_t count,
                                   std::string_view field) {
    if (!Need(count, field, "")) return false;
    out.assign(_data.begin() + std::ptrdiff_t(_offset), _data.begin() + std::ptrdiff_t(_offset + count));
    _offset += count;
    return true;
}

bool LittleEndianReader::ReadCount(std::int32_t& count, std::size_t minElementBytes, std::string_view field) {
    const std::size_t at = _offset;
    if (!ReadInt32(count, field)) return false;
    if (count < 0) {
        // Steps back over the four count bytes so the message points at the count itself.
        _offset = at;
        Fail(field, "negative count " + std::to_string(count));
        return false;
    }
    // Five elements of at least 12 bytes need 60, so 59 left is refused. A minimum of 0 would let
    // any non-negative count through.
    const std::size_t needed = std::size_t(count) * minElementBytes;
    const std::size_t left = Remaining();
    if (needed > left) {
        _offset = at;
        Fail(field, "count " + std::to_string(count) + " needs at least " + std::to_string(needed) +
                        " more bytes, but only " + std::to_string(left) + " follow");
        return false;
    }
    return true;
}

bool LittleEndianReader::ReadFloatArray(std::optional<std::vector<float>>& out, std::string_view field) {
    std::int32_t count = 0;
    if (!ReadCount(count, 4, std::string(field) + " count")) return false;
    // Reached only once the count is accepted, so a refused count leaves the caller's old array
    // untouched.
    out.reset();
    if (count == 0) return true;
    std::vector<float> values(std::size_t(count), 0.0f);
    for (std::int32_t i = 0; i < count; ++i)
        if (!ReadFloat(values[std::size_t(i)], std::string(field) + "[" + std::to_string(i) + "]"))
            return false;
    out = std::move(values);
    return true;
}

bool LittleEndianReader::ExpectEnd() {
    if (Failed()) return false;
    if (Remaining() == 0) return true;
    Fail("", std::to_string(Remaining()) + " unexpected trailing bytes after the last record");
    return false;
}

LittleEndianReader::Scope::Scope(LittleEndianReader& reader, std::string_view name, long index)
    : _reader(reader) {
    std::string s(name);
    if (index >= 0) s += "[" + std::to_string(index) + "]";
    // The name must stay until the destructor pops it. Scopes therefore have to end in reverse
    // order of creation, as nested locals do, and before the reader does. Fail builds its text at
    // once, so popping later loses nothing.
    _reader._path.push_back(std::move(s));
}

LittleEndianReader::Scope::~Scope() {
    _reader._path.pop_back();
}
