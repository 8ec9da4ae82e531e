/*
 * Keeps the difficulty as an index plus an absolute deadline on the level clock, all in static
 * state shared by the whole process. SetDifficultyRange comes first, ResetDifficulty then applies
 * it and sets the first deadline, and IncreaseDifficulty is polled to move on. Loading new
 * durations leaves a running deadline alone; they count from the next reset or step.
 */
#include "game/level/progress/Difficulty.h"

#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Asset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/level/files/DifficultyTable.h"
#include "game/level/files/LevelContentFiles.h"
#include "game/level/files/LittleEndianReader.h"
#include "game/level/files/LittleEndianWriter.h"

namespace {

float LevelClock() {
    return engine::Time::timeSinceLevelLoad;
}

// Lets the engine's reset give every test a process with the built-in difficulty table.
engine::ResetHook g_difficultyReset(&Difficulty::ResetStatics);

}  // namespace

// Only stores the range; CurrentDifficulty keeps its value until ResetDifficulty.
void Difficulty::SetDifficultyRange(int start, int final) {
    _start = start;
    _final = final;
}

void Difficulty::ResetDifficulty() {
    CurrentDifficulty = _start;
    const std::size_t count = _difficultyDuration ? _difficultyDuration->size() : 0;
    // A start outside the durations has no time of its own; it is never left either, since
    // IncreaseDifficulty only steps below the last duration.
    const float duration = CurrentDifficulty >= 0 && std::size_t(CurrentDifficulty) < count
                               ? (*_difficultyDuration)[std::size_t(CurrentDifficulty)]
                               : 0.0f;
    _timeToIncreaseDifficulty = LevelClock() + duration;
}

// Resuming moves the deadline by the length of the pause. With a deadline of 60, a pause at 20 and
// a resume at 35, it becomes 75, so 40 seconds remain as before. IncreaseDifficulty does not check
// for a pause, so callers must not poll it during one.
void Difficulty::PauseDifficultyTimer(bool pause) {
    if (pause) {
        _pauseTime = LevelClock();
        return;
    }
    _timeToIncreaseDifficulty += LevelClock() - _pauseTime;
    // Restarted so that a repeated resume adds only the time since this one, not the whole pause
    // again.
    _pauseTime = LevelClock();
}

void Difficulty::IncreaseDifficulty() {
    if (LevelClock() < _timeToIncreaseDifficulty) return;
    const int count = _difficultyDuration ? int(_difficultyDuration->size()) : 0;
    // Without durations count is 0, and index 0 is not below -1, so the difficulty stays put. With
    // five durations and _final 2, stepping stops at index 2.
    if (CurrentDifficulty < count - 1 && CurrentDifficulty < _final) {
        ++CurrentDifficulty;
        // Below count - 1 before the step, so the new index is a valid one (unless it started negative).
        const float duration =
            CurrentDifficulty >= 0 ? (*_difficultyDuration)[std::size_t(CurrentDifficulty)] : 0.0f;
        // Counted from now rather than from the old deadline, so a late call neither shortens the
        // new difficulty nor skips one.
        _timeToIncreaseDifficulty = LevelClock() + duration;
    }
}

void Difficulty::Load() {
    auto asset = engine::Resources::TryLoad<engine::TextAsset>("difficulty");
    if (!asset) {
        engine::Debug::LogError("difficulty not loaded, keeping the previous durations: " + asset.error);
        return;
    }
    auto table = LevelContentFiles::ReadDifficulty(asset.value->bytes(), "difficulty");
    if (!table) {
        engine::Debug::LogError("difficulty not loaded, keeping the previous durations: " + table.error);
        return;
    }
    DifficultyLevels = table.value.DifficultyLevels;
    if (table.value.DifficultyDuration) _difficultyDuration = std::move(table.value.DifficultyDuration);
}

// Reads into a temporary table, so a failed read leaves the live values untouched.
bool Difficulty::Load(LittleEndianReader& reader) {
    DifficultyTable table;
    table.DifficultyDuration = _difficultyDuration;
    if (!table.Load(reader)) return false;
    DifficultyLevels = table.DifficultyLevels;
    _difficultyDuration = std::move(table.DifficultyDuration);
    return true;
}

void Difficulty::Save(LittleEndianWriter& writer) {
    DifficultyTable table;
    table.DifficultyDuration = _difficultyDuration;
    table.Save(writer);
    DifficultyLevels = table.DifficultyLevels;
}

// These values repeat the initialisers in the class; change both together. The final index 4
// matches the last of the five durations.
void Difficulty::ResetStatics() {
    DifficultyLevels = 5;
    CurrentDifficulty = 0;
    _timeToIncreaseDifficulty = 0.0f;
    _pauseTime = 0.0f;
    _start = 0;
    _final = 4;
    _difficultyDuration = std::vector<float>{60.0f, 60.0f, 60.0f, 60.0f, 60.0f};
}
