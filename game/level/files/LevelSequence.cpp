/*
 * Plays one stretch of a level script and moves it to and from its file form. Start resets the
 * position and the stop time; after that Done tells whether the sequence has ended and GetNextPart
 * supplies parts. The fixed list is walked by _currentPart, while the random list is sampled anew
 * on each call and is limited only by the level clock. Save and Load share one field order: mode,
 * duration, fixed parts, random parts.
 */
#include "game/level/files/LevelSequence.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/level/files/Hazards.h"
#include "game/level/files/LittleEndianReader.h"
#include "game/level/files/LittleEndianWriter.h"

void LevelSequence::Save(LittleEndianWriter& writer) const {
    writer.WriteInt32(Mode);
    writer.WriteFloat(Duration);
    // An absent list and an empty one both become count 0, which Load turns into an absent list.
    if (_predefinedParts) {
        writer.WriteCount(_predefinedParts->size());
        for (const auto& part : *_predefinedParts) part.Save(writer);
    } else {
        writer.WriteInt32(0);
    }
    if (_randomParts) {
        writer.WriteCount(_randomParts->size());
        for (const auto& part : *_randomParts) part.Save(writer);
    } else {
        writer.WriteInt32(0);
    }
}

bool LevelSequence::Load(LittleEndianReader& reader) {
    std::int32_t mode = 0;
    if (!reader.ReadInt32(mode, "Mode")) return false;
    // The number is not checked against the named modes. With any other value Done stays false and
    // GetNextPart gives nothing.
    Mode = SEQUENCE(mode);
    Duration = -1.0f;
    if (!reader.ReadFloat(Duration, "Duration")) return false;

    std::int32_t count = 0;
    if (!reader.ReadCount(count, SequencePart::RecordBytes, "PredefinedParts count")) return false;
    _predefinedParts.reset();
    if (count > 0) {
        std::vector<SequencePart> parts(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            LittleEndianReader::Scope scope(reader, "PredefinedParts", i);
            if (!parts[std::size_t(i)].Load(reader)) return false;
        }
        // Stored only once every part has loaded, so a failure halfway leaves the list absent
        // rather than partly filled.
        _predefinedParts = std::move(parts);
    }

    if (!reader.ReadCount(count, LevelPart::MinRecordBytes, "RandomParts count")) return false;
    _randomParts.reset();
    if (count > 0) {
        std::vector<LevelPart> parts(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            LittleEndianReader::Scope scope(reader, "RandomParts", i);
            if (!parts[std::size_t(i)].Load(reader)) return false;
        }
        _randomParts = std::move(parts);
    }
    return true;
}

bool LevelSequence::SameContent(const LevelSequence& other) const {
    return Mode == other.Mode && Duration == other.Duration && _predefinedParts == other._predefinedParts &&
           _randomParts == other._randomParts;
}

void LevelSequence::Start() {
    _currentPart = 0;
    // With a Duration of 0 or less this time has no effect, because Done tests Duration first.
    _timeToStop = engine::Time::timeSinceLevelLoad + Duration;
}

bool LevelSequence::Done() const {
    switch (Mode) {
        case RANDOM:
            return Duration > 0.0f && engine::Time::timeSinceLevelLoad >= _timeToStop;
        case PREDEFINED:
            return _currentPart >= (_predefinedParts ? std::int32_t(_predefinedParts->size()) : 0);
        default:
            return false;
    }
}

std::optional<SequencePart> LevelSequence::GetNextPart(int difficulty) {
    switch (Mode) {
        case PREDEFINED: {
            const std::int32_t count = _predefinedParts ? std::int32_t(_predefinedParts->size()) : 0;
            if (_currentPart < 0 || _currentPart >= count) return std::nullopt;
            // The position moves on as the part is handed out, so with three parts Done turns true
            // right after the third call.
            return (*_predefinedParts)[std::size_t(_currentPart++)];
        }
        case RANDOM: {
            const LevelPart* c = GetRandomPart(difficulty);
            if (!c) return std::nullopt;
            Hazards::HAZARD h = Hazards::GetRandomHazard(c->HazardSet, difficulty);
            return SequencePart(c->BackgroundIndex, h);
        }
        default:
            return std::nullopt;
    }
}

const LevelPart* LevelSequence::GetRandomPart(int difficulty) const {
    // Drawn before the list is checked, so the generator is asked for a value even when there are
    // no candidates.
    float r = engine::Random::value();
    // A random sequence without candidates has nothing to give; the world keeps its tile.
    if (!_randomParts || _randomParts->empty()) return nullptr;
    return &(*_randomParts)[PickCandidate(*_randomParts, difficulty, r)];
}

// Weights are compared with r as they stand, not scaled to a total of 1. With weights 0.2, 0 and
// 0.5, r = 0.1 picks index 0, r = 0.3 picks index 2 (running sum 0.7), and r = 0.9 falls back to
// index 0. Once the sum passes 1, later candidates can't be reached.
std::size_t LevelSequence::PickCandidate(const std::vector<LevelPart>& candidates, int difficulty, float r) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const auto& w = candidates[i].SpawnChance;
        // A weight list too short for this difficulty counts as no weight, rather than being read past.
        if (!w || difficulty < 0 || std::size_t(difficulty) >= w->size()) continue;
        float weight = (*w)[std::size_t(difficulty)];
        if (weight == 0.0f) continue;
        sum += weight;
        if (r < sum) return i;
    }
    return 0;
}
