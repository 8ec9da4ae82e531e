/*
 * Groups the saves made when a level ends into one preference transaction, then writes the staged
 * high scores.
 */
#include "game/play/LevelEndSave.h"

#include "engine/core/Math.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/herd/Loadout.h"
#include "game/level/progress/LevelManager.h"
#include "game/play/Leaderboards.h"
#include "game/play/ScoreCatcher.h"
#include "game/play/ScoreStore.h"

void LevelEndSave::Complete(int herdSize) {
    {
        engine::PlayerPrefs::Transaction save;
        // The order counts: SaveScore must follow the herd's points, and StageScore reads the
        // saved score.
        ScoreCatcher::AddZombieScore(herdSize, engine::Vector3{0, 0, 0});
        ScoreCatcher::SaveScore();
        Leaderboards::StageScore(0, ScoreStore::SavedScore(), true);
        LevelManager::UnlockNextLevel();
    }
    Leaderboards::WriteStaged();
}

void LevelEndSave::GameOver(bool levelMode) {
    {
        engine::PlayerPrefs::Transaction save;
        if (levelMode) {
            ScoreCatcher::SaveScore();
            Leaderboards::StageScore(0, ScoreStore::SavedScore(), true);
        }
        Loadout::ResetPerks();
        // Reset only after StageScore has read the score, or board 0 would receive 0.
        ScoreStore::SetSavedScore(0);
    }
    Leaderboards::WriteStaged();
}
