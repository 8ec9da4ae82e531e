#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/level/files/LevelSequence.h"

class LittleEndianReader;
class LittleEndianWriter;

// One level's script and its difficulty range.
class Level {
public:
    // Target, sequence count, the two difficulty bounds.
    static constexpr std::size_t MinRecordBytes = 16;

    Level() = default;
    explicit Level(std::int32_t targetHerdSize) : TargetHerdSize(targetHerdSize) {}

    // Kept with the record; play takes its target from LevelManager instead.
    std::int32_t TargetHerdSize = 0;
    // 1-based.
    std::int32_t DifficultyLevelStart = 1;
    std::int32_t DifficultyLevelFinal = 5;
    std::optional<std::vector<LevelSequence>> Sequences;

    // Back to the first sequence, started.
    void Start();
    bool Done() const;
    // The next part of the current sequence, moving on to the next sequence when the current one
    // is done. None once the last sequence is exhausted, after which the level is done.
    std::optional<SequencePart> GetNextPart(int difficulty);
    void GoToNextSequence();
    // Jumps to the closing sequence (the herd has reached its target).
    void GoToLastSequence();
    int CurrentSequence() const { return _currentSequence; }

    void Save(LittleEndianWriter& writer) const;
    bool Load(LittleEndianReader& reader);

    bool SameContent(const Level& other) const;

private:
    std::int32_t SequenceCount() const { return Sequences ? std::int32_t(Sequences->size()) : 0; }

    std::int32_t _currentSequence = 0;
};
