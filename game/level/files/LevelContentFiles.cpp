/*
 * Turns the bytes of whole files into level, hazard-set, difficulty and tile records, and back. A
 * read builds one LittleEndianReader over the bytes, lets the records load themselves from it, and
 * then requires that nothing is left over; the reader's error text becomes the failure result. A
 * write lets the records save themselves into a LittleEndianWriter and moves its bytes out. Levels
 * and hazard sets share the two counted-list templates, and only the tile writer can refuse its
 * input.
 */
#include "game/level/files/LevelContentFiles.h"

#include "game/level/files/LittleEndianReader.h"
#include "game/level/files/LittleEndianWriter.h"

namespace {

// A count, then that many records; 0 leaves the list absent.
template <class Record>
bool ReadRecords(LittleEndianReader& reader, std::optional<std::vector<Record>>& out, const char* name) {
    std::int32_t count = 0;
    // The smallest record size goes along so that a damaged count is refused here, before the
    // vector below is sized from it.
    if (!reader.ReadCount(count, Record::MinRecordBytes, std::string(name) + " count")) return false;
    out.reset();
    if (count == 0) return true;
    std::vector<Record> records(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        LittleEndianReader::Scope scope(reader, name, i);
        if (!records[std::size_t(i)].Load(reader)) return false;
    }
    // Set only after every record has loaded, so a failure halfway leaves the list absent rather
    // than partly filled.
    out = std::move(records);
    return true;
}

// An absent list is stored as a count of 0, which ReadRecords turns back into an absent list.
template <class Record>
void WriteRecords(LittleEndianWriter& writer, const std::optional<std::vector<Record>>& records) {
    if (!records) {
        writer.WriteInt32(0);
        return;
    }
    writer.WriteCount(records->size());
    for (const auto& r : *records) r.Save(writer);
}

}  // namespace

engine::Result<LevelContentFiles::Levels> LevelContentFiles::ReadLevels(std::span<const std::uint8_t> bytes,
                                                                        const std::string& fileName) {
    LittleEndianReader reader(bytes, fileName);
    Levels levels;
    if (!ReadRecords(reader, levels, "Levels") || !reader.ExpectEnd())
        return engine::Result<Levels>::Failure(reader.Error());
    return engine::Result<Levels>::Success(std::move(levels));
}

std::vector<std::uint8_t> LevelContentFiles::WriteLevels(const Levels& levels) {
    LittleEndianWriter writer;
    WriteRecords(writer, levels);
    return std::move(writer).Bytes();
}

engine::Result<LevelContentFiles::HazardSets> LevelContentFiles::ReadHazardSets(
    std::span<const std::uint8_t> bytes, const std::string& fileName) {
    LittleEndianReader reader(bytes, fileName);
    HazardSets sets;
    if (!ReadRecords(reader, sets, "HazardSets") || !reader.ExpectEnd())
        return engine::Result<HazardSets>::Failure(reader.Error());
    return engine::Result<HazardSets>::Success(std::move(sets));
}

std::vector<std::uint8_t> LevelContentFiles::WriteHazardSets(const HazardSets& sets) {
    LittleEndianWriter writer;
    WriteRecords(writer, sets);
    return std::move(writer).Bytes();
}

engine::Result<DifficultyTable> LevelContentFiles::ReadDifficulty(std::span<const std::uint8_t> bytes,
                                                                  const std::string& fileName) {
    LittleEndianReader reader(bytes, fileName);
    DifficultyTable table;
    // Cleared first, so the durations in the result can only come from the file and not from the
    // defaults of a new table.
    table.DifficultyDuration.reset();
    if (!table.Load(reader) || !reader.ExpectEnd())
        return engine::Result<DifficultyTable>::Failure(reader.Error());
    return engine::Result<DifficultyTable>::Success(std::move(table));
}

std::vector<std::uint8_t> LevelContentFiles::WriteDifficulty(const DifficultyTable& table) {
    // Save runs on a copy, which keeps the caller's table unchanged.
    DifficultyTable copy = table;
    LittleEndianWriter writer;
    copy.Save(writer);
    return std::move(writer).Bytes();
}

engine::Result<TileMap> LevelContentFiles::ReadTiles(std::span<const std::uint8_t> bytes,
                                                     const std::string& fileName) {
    LittleEndianReader reader(bytes, fileName);
    TileMap map;
    if (!map.Load(reader) || !reader.ExpectEnd()) return engine::Result<TileMap>::Failure(reader.Error());
    return engine::Result<TileMap>::Success(std::move(map));
}

engine::Result<std::vector<std::uint8_t>> LevelContentFiles::WriteTiles(const TileMap& map,
                                                                        const std::string& fileName) {
    // An empty reason means the map can be stored; this is settled before a single byte is
    // written.
    if (std::string why = map.CanSave(); !why.empty())
        return engine::Result<std::vector<std::uint8_t>>::Failure(fileName + ": cannot save: " + why);
    LittleEndianWriter writer;
    map.Save(writer);
    return engine::Result<std::vector<std::uint8_t>>::Success(std::move(writer).Bytes());
}
