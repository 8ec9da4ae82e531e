#pragma once

#include <optional>
#include <vector>

class LittleEndianReader;
class LittleEndianWriter;

// The difficulty clock of a level. Each difficulty index lasts the seconds the difficulty file
// gives it; the level controller advances the clock on every frame of normal play and pauses it
// during scripted scenes. Everything that depends on difficulty reads CurrentDifficulty.
class Difficulty {
public:
    // Number of difficulty indices as the difficulty file gave them (shown as "n/DifficultyLevels").
    static inline int DifficultyLevels = 5;
    // 0-based.
    static inline int CurrentDifficulty = 0;

    // The level's range, 0-based.
    static void SetDifficultyRange(int start, int final);
    // Back to the first difficulty of the range, its time starting now.
    static void ResetDifficulty();
    // True stops the clock; false pushes the next step back by the time since the last call.
    static void PauseDifficultyTimer(bool pause);
    // One step up once the current difficulty's time is over, never past the range's end nor the
    // last duration.
    static void IncreaseDifficulty();

    // Reads the difficulty file ("difficulty"). A file that cannot be read changes nothing (and is
    // logged); one without durations only sets DifficultyLevels to 0.
    static void Load();
    static bool Load(LittleEndianReader& reader);
    // Makes DifficultyLevels the number of durations and writes them.
    static void Save(LittleEndianWriter& writer);

    static const std::optional<std::vector<float>>& DifficultyDuration() { return _difficultyDuration; }
    static void SetDifficultyDuration(std::optional<std::vector<float>> durations) {
        _difficultyDuration = std::move(durations);
    }

    // Back to the process-start state.
    static void ResetStatics();

private:
    static inline float _timeToIncreaseDifficulty = 0.0f;
    static inline float _pauseTime = 0.0f;
    static inline int _start = 0;
    static inline int _final = 4;
    static inline std::optional<std::vector<float>> _difficultyDuration =
        std::vector<float>{60.0f, 60.0f, 60.0f, 60.0f, 60.0f};
};
