#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/level/files/LevelPart.h"
#include "game/level/files/SequencePart.h"

class LittleEndianReader;
class LittleEndianWriter;

// One stretch of a level's script: either a fixed list of parts handed out in order, or
// weighted random candidates for as long as Duration lasts.
class LevelSequence {
public:
    enum SEQUENCE : std::int32_t { RANDOM = 0, PREDEFINED = 1 };

    // Mode, duration and the two counts.
    static constexpr std::size_t MinRecordBytes = 16;

    SEQUENCE Mode = RANDOM;
    // Seconds; 0 or less: a random sequence never ends by itself.
    float Duration = -1.0f;

    // Both lists are kept whatever the mode, so a file read and written again stays the same.
    std::optional<std::vector<SequencePart>>& PredefinedParts() { return _predefinedParts; }
    const std::optional<std::vector<SequencePart>>& PredefinedParts() const { return _predefinedParts; }
    std::optional<std::vector<LevelPart>>& RandomParts() { return _randomParts; }
    const std::optional<std::vector<LevelPart>>& RandomParts() const { return _randomParts; }

    // Restarts the fixed parts and, for a random sequence, its clock.
    void Start();
    // A random sequence with a positive Duration ends on the level clock, one without never;
    // a predefined one once all its parts have been handed out.
    bool Done() const;
    // The next part, or none when the sequence has nothing to give.
    std::optional<SequencePart> GetNextPart(int difficulty);

    // The weighted walk of a random sequence for a given draw r in [0, 1]: candidates in order,
    // skipping those without a weight at this difficulty (or a weight of 0); the first whose running
    // sum exceeds r (r < sum) wins. When nothing wins, the first candidate is the fallback.
    // Returns the candidate's index; candidates must not be empty.
    static std::size_t PickCandidate(const std::vector<LevelPart>& candidates, int difficulty, float r);

    void Save(LittleEndianWriter& writer) const;
    bool Load(LittleEndianReader& reader);

    // Compares the file contents, not the play state.
    bool SameContent(const LevelSequence& other) const;

private:
    // Null when there is no candidate to choose from.
    const LevelPart* GetRandomPart(int difficulty) const;

    std::optional<std::vector<SequencePart>> _predefinedParts;
    std::optional<std::vector<LevelPart>> _randomParts;
    std::int32_t _currentPart = 0;
    float _timeToStop = 0.0f;
};
