/*
 * Keeps one process-wide level number together with the index of the record it plays, and passes
 * play calls on to that record. Initialize loads the records and must succeed before StartLevel
 * has anything to start. Whatever changes the level number outside ResetStatics also recomputes
 * the index, so the two stay in step. Stored progress lives in PlayerPrefs and is separate from
 * the live number: storing does not move the live level, and moving the live level stores nothing.
 */
#include "game/level/progress/LevelManager.h"

#include <algorithm>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Asset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/level/files/LevelContentFiles.h"
#include "game/level/progress/Difficulty.h"

namespace {

// Lets the engine's reset give every test a process that has loaded no levels yet.
engine::ResetHook g_levelManagerReset(&LevelManager::ResetStatics);

}  // namespace

// Integer division makes the pairs: level 0 gives record 0, levels 2 and 3 give record 1, levels 4
// and 5 give record 2.
void LevelManager::UpdateLevelIndex() {
    // Level 1 has a record of its own; after it two level numbers share each record.
    _levelIndex = _currentLevel == 1 ? 1 : _currentLevel / 2;
    // Levels beyond the end replay the last record: with 10 records, level 25 gives 12, which
    // becomes 9. Before a load there is no size to clamp to, so Initialize computes the index
    // again.
    if (_levels && !_levels->empty() && _levelIndex >= int(_levels->size()))
        _levelIndex = int(_levels->size()) - 1;
}

// The pointer goes into the vector held by _levels, so it must not be kept across Initialize or
// ResetStatics, which replace or drop that vector.
Level* LevelManager::CurrentRecord() {
    if (!_levels || _levelIndex < 0 || _levelIndex >= int(_levels->size())) return nullptr;
    return &(*_levels)[std::size_t(_levelIndex)];
}

bool LevelManager::Initialize() {
    std::string error;
    bool empty = false;
    if (auto asset = engine::Resources::TryLoad<engine::TextAsset>("levels"); !asset) {
        error = asset.error;
    } else {
        // The reader has three outcomes: an error, a list, or success without a list. Only a list
        // replaces _levels.
        if (auto levels = LevelContentFiles::ReadLevels(asset.value->bytes(), "levels"); !levels)
            error = levels.error;
        else if (levels.value)
            _levels = std::move(levels.value);
        else
            empty = true;
    }
    // A newly loaded list may be shorter than the previous one, so the index is clamped again
    // before any record is used.
    UpdateLevelIndex();
    if (HasLevels()) {
        if (!error.empty()) engine::Debug::LogError("levels not loaded, keeping the previous ones: " + error);
        return true;
    }
    // An empty road would scroll for ever: the level cannot be played at all.
    const std::string why = "levels cannot be loaded, so no level can be played: " +
                            (empty || error.empty() ? std::string("the level file holds no levels") : error);
    engine::Debug::LogError(why);
    OnLoadFailed.Invoke(why);
    return false;
}

void LevelManager::StartLevel() {
    Level* level = CurrentRecord();
    if (!level) return;
    // The record counts difficulty levels from 1 and Difficulty counts from 0, so a record range
    // of 1 to 5 is passed as 0 to 4.
    Difficulty::SetDifficultyRange(level->DifficultyLevelStart - 1, level->DifficultyLevelFinal - 1);
    Difficulty::ResetDifficulty();
    level->Start();
}

std::optional<SequencePart> LevelManager::GetNextPart(int difficulty) {
    Level* level = CurrentRecord();
    return level ? level->GetNextPart(difficulty) : std::nullopt;
}

void LevelManager::GoToNextSequence() {
    if (Level* level = CurrentRecord()) level->GoToNextSequence();
}

void LevelManager::GoToLastSequence() {
    if (Level* level = CurrentRecord()) level->GoToLastSequence();
}

bool LevelManager::CurrentLevelDone() {
    Level* level = CurrentRecord();
    return level && level->Done();
}

// Levels 0 to 5 ask for 10, 12, 14, 16, 18 and 20, and level 6 would ask for 22 but is capped.
// Levels 7 and 8 drop back to 10, then the target climbs by one per level from 10 at level 9 until
// it stays at 20 from level 19.
int LevelManager::TargetHerdSize() {
    const int n = _currentLevel;
    int t;
    if (n <= 6)
        t = 10 + 2 * n;
    else if (n < 9)
        t = 10;
    else
        t = n + 1;
    return std::min(t, 20);
}

void LevelManager::SetLevel(int level) {
    _currentLevel = level;
    UpdateLevelIndex();
}

void LevelManager::GoToNextLevel() {
    ++_currentLevel;
    UpdateLevelIndex();
}

int LevelManager::CurrentLevel() {
    return _currentLevel;
}

void LevelManager::UnlockNextLevel() {
    const int n = _currentLevel + 1;
    engine::PlayerPrefs::SetInt(KEY_CURRENT_LEVEL, n);
    // With no highest level stored, the default is n itself, so the comparison holds and the first
    // unlock is recorded.
    if (n >= engine::PlayerPrefs::GetInt(KEY_HIGHEST_LEVEL, n))
        engine::PlayerPrefs::SetInt(KEY_HIGHEST_LEVEL, n);
    engine::Analytics::CustomEvent("unlock.level", {{"level", n}});
}

int LevelManager::GetHighestLevel() {
    // Without a stored highest level, the stored current level counts as the highest, and without
    // either the answer is 0.
    return engine::PlayerPrefs::GetInt(KEY_HIGHEST_LEVEL, engine::PlayerPrefs::GetInt(KEY_CURRENT_LEVEL, 0));
}

void LevelManager::SaveCurrentLevel() {
    engine::PlayerPrefs::SetInt(KEY_CURRENT_LEVEL, _currentLevel);
}

int LevelManager::MostCurrentLevel() {
    return engine::PlayerPrefs::GetInt(KEY_CURRENT_LEVEL, 0);
}

void LevelManager::SetMostCurrentLevel() {
    SetLevel(MostCurrentLevel());
}

void LevelManager::ResetCurrentLevel() {
    engine::PlayerPrefs::SetInt(KEY_CURRENT_LEVEL, 0);
}

void LevelManager::SelectNextLevel() {
    if (CurrentLevel() < GetHighestLevel()) SetLevel(CurrentLevel() + 1);
}

void LevelManager::SelectPreviousLevel() {
    if (CurrentLevel() > 0) SetLevel(CurrentLevel() - 1);
}

void LevelManager::ResetStatics() {
    _levels.reset();
    OnLoadFailed.Clear();
    // Index 2 stands only until UpdateLevelIndex next runs, which gives 1 for level 1.
    _levelIndex = 2;
    _currentLevel = 1;
}
