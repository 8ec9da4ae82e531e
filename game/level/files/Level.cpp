/*
 * Serialises one level record and steps through its sequences during play. Start resets the
 * position to the first sequence, GetNextPart then pulls parts one at a time and moves on when a
 * sequence is done, and GoToLastSequence cuts ahead to the closing one. The position in
 * _currentSequence links these calls: once it reaches the sequence count, the level is done.
 */
#include "game/level/files/Level.h"

#include "game/level/files/LittleEndianReader.h"
#include "game/level/files/LittleEndianWriter.h"

void Level::Save(LittleEndianWriter& writer) const {
    writer.WriteInt32(TargetHerdSize);
    if (Sequences) {
        writer.WriteCount(Sequences->size());
        for (const auto& sequence : *Sequences) sequence.Save(writer);
    } else {
        // Load turns a count of 0 into an absent list, so a list that is present but empty comes
        // back absent.
        writer.WriteInt32(0);
    }
    writer.WriteInt32(DifficultyLevelStart);
    writer.WriteInt32(DifficultyLevelFinal);
}

bool Level::Load(LittleEndianReader& reader) {
    if (!reader.ReadInt32(TargetHerdSize, "TargetHerdSize")) return false;
    std::int32_t count = 0;
    if (!reader.ReadCount(count, LevelSequence::MinRecordBytes, "Sequences count")) return false;
    Sequences.reset();
    if (count > 0) {
        std::vector<LevelSequence> sequences(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            LittleEndianReader::Scope scope(reader, "Sequences", i);
            if (!sequences[std::size_t(i)].Load(reader)) return false;
        }
        Sequences = std::move(sequences);
    }
    return reader.ReadInt32(DifficultyLevelStart, "DifficultyLevelStart") &&
           reader.ReadInt32(DifficultyLevelFinal, "DifficultyLevelFinal");
}

bool Level::SameContent(const Level& other) const {
    // An absent list and an empty one count as different here. The playback position is not
    // compared.
    if (TargetHerdSize != other.TargetHerdSize || DifficultyLevelStart != other.DifficultyLevelStart ||
        DifficultyLevelFinal != other.DifficultyLevelFinal ||
        Sequences.has_value() != other.Sequences.has_value())
        return false;
    if (!Sequences) return true;
    if (Sequences->size() != other.Sequences->size()) return false;
    for (std::size_t i = 0; i < Sequences->size(); ++i)
        if (!(*Sequences)[i].SameContent((*other.Sequences)[i])) return false;
    return true;
}

void Level::Start() {
    _currentSequence = 0;
    // A level without sequences is done from the start.
    if (SequenceCount() > 0) (*Sequences)[0].Start();
}

bool Level::Done() const {
    return _currentSequence >= SequenceCount();
}

std::optional<SequencePart> Level::GetNextPart(int difficulty) {
    if (_currentSequence >= SequenceCount()) return std::nullopt;
    // Tested before the fetch, so after the last part of the last sequence Done stays false until
    // one more call steps past the end and returns none.
    if ((*Sequences)[std::size_t(_currentSequence)].Done()) GoToNextSequence();
    if (_currentSequence < SequenceCount())
        return (*Sequences)[std::size_t(_currentSequence)].GetNextPart(difficulty);
    return std::nullopt;
}

void Level::GoToNextSequence() {
    ++_currentSequence;
    // Stepping past the last sequence starts nothing; it only makes Done true.
    if (_currentSequence >= 0 && _currentSequence < SequenceCount())
        (*Sequences)[std::size_t(_currentSequence)].Start();
}

void Level::GoToLastSequence() {
    // Without sequences there is no last one to start; the level stays done.
    if (SequenceCount() == 0) {
        _currentSequence = 0;
        return;
    }
    // The sequence is started even if it was already the current one.
    _currentSequence = SequenceCount() - 1;
    (*Sequences)[std::size_t(_currentSequence)].Start();
}
