#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"

#include "game/level/files/Level.h"
#include "game/level/files/SequencePart.h"

// Keeper of the current level number, the loaded level records and the stored progress. All
// state is process-wide and survives scene changes; an instance (such as the world's) is only a
// handle on it, so every operation is static and may be called through either.
class LevelManager {
public:
    static constexpr const char* KEY_CURRENT_LEVEL = "HLT_CURRENT_LEVEL";
    static constexpr const char* KEY_HIGHEST_LEVEL = "HLT_HIGHEST_LEVEL";

    // Reads the level file ("levels") and picks the record of the current level number. A file
    // without levels, or one that cannot be read, keeps the levels there were (the second case is
    // logged). When that leaves no level to play, the reason is logged as an error and
    // OnLoadFailed raised, and false returned: the level scene cannot run.
    static bool Initialize();
    // Whether there is a level record to play.
    static bool HasLevels() { return _levels && !_levels->empty(); }
    // Raised with the reason when Initialize leaves no level to play.
    static inline engine::Callback<const std::string&> OnLoadFailed;
    // Sets the difficulty range of the current record, resets the difficulty clock and starts the
    // record from its first sequence.
    static void StartLevel();
    // The next part of the current record; none when there is none (or no record).
    static std::optional<SequencePart> GetNextPart(int difficulty);
    static void GoToNextSequence();
    static void GoToLastSequence();
    // False when the record index is outside the loaded levels.
    static bool CurrentLevelDone();
    // The herd size that completes the current level number.
    static int TargetHerdSize();

    static void SetLevel(int level);
    // Nothing is stored.
    static void GoToNextLevel();
    // 0-based; the player sees CurrentLevel() + 1.
    static int CurrentLevel();
    // Stores the next level number as current and, when it is a new best, as highest, and reports
    // it to analytics ("unlock.level"). The current level number itself does not change.
    static void UnlockNextLevel();
    static int GetHighestLevel();
    static void SaveCurrentLevel();
    static int MostCurrentLevel();
    static void SetMostCurrentLevel();
    static void ResetCurrentLevel();
    // Never past the highest unlocked level.
    static void SelectNextLevel();
    // Never below level 0.
    static void SelectPreviousLevel();

    // The record used by the current level number.
    static int LevelIndex() { return _levelIndex; }
    // The record the current level plays; null before the records are read.
    static const Level* CurrentLevelRecord() { return CurrentRecord(); }
    static const std::optional<std::vector<Level>>& Levels() { return _levels; }

    // Back to the process-start state: level 1, record 2, nothing loaded.
    static void ResetStatics();

private:
    static void UpdateLevelIndex();
    // Null when the record index is outside the loaded levels.
    static Level* CurrentRecord();

    static inline std::optional<std::vector<Level>> _levels;
    static inline int _levelIndex = 2;
    static inline int _currentLevel = 1;
};
