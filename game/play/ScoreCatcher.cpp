/*
 * Turns kills and broken obstacles into points and animates them on screen. The two subscriptions
 * below feed the static Add functions, which look up the current catcher and pass it scaled
 * points. Score changes at once, while Update lets the display follow over later frames. The total
 * outlives the catcher only through SaveScore, because the next Awake starts from the stored
 * value.
 */
#include "game/play/ScoreCatcher.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "game/cellengine/CellAI.h"
#include "game/level/hazards/DestructableObject.h"
#include "game/play/Leaderboards.h"
#include "game/play/Points.h"
#include "game/play/ScoreStore.h"
#include "game/ui/SpriteNumber.h"

// For the life of the process: every pirate the herd kills scores one.
static const engine::Subscription g_pirateKilled = Kestrum::CellEngine::CellAI::PirateKilled().Attach(
    [](engine::Vector3 position) { ScoreCatcher::AddPirateScore(1, position); });
// ... and every broken obstacle's coins.
static const engine::Subscription g_coinsScored = DestructableObject::CoinsScored().Attach(
    [](int coins, engine::Vector3 position) { ScoreCatcher::AddCoinScore(coins, position); });

using Kestrum::UI::SpriteNumber;

// The display starts level with the stored score, so a new level does not count up from zero. The
// leaderboards are loaded before the best score is read from them.
void ScoreCatcher::Awake() {
    _instance = this;
    Score = ScoreStore::SavedScore();
    _animatingScore = Score;
    if (SpriteNumber* shown = PointsText.Get()) shown->SetNumber(_animatingScore);
    Leaderboards::Load();
    if (SpriteNumber* best = HighScore.Get()) {
        _highScore = Leaderboards::GetHighScore(0);
        best->SetNumber(_highScore);
    }
}

// Clears the shared reference only if it still points here, so a catcher that has already taken
// over stays registered.
void ScoreCatcher::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

void ScoreCatcher::Update() {
    if (_animatingScore < Score) {
        // Halves the remaining gap every frame, ending in steps of one.
        const int gap = Score - _animatingScore;
        // A gap of 1 would halve to 0 and never close, hence the minimum step. From 0 to 10 the
        // display shows 5, 7, 8, 9, 10.
        _animatingScore += gap < 2 ? 1 : gap / 2;
        if (SpriteNumber* shown = PointsText.Get()) shown->SetNumber(_animatingScore);
    } else if (SpriteNumber* best = HighScore.Get(); best && _highScore < Score) {
        // Reached only once the running display has caught up, so the best score jumps after the
        // count-up ends.
        _highScore = Score;
        best->SetNumber(_highScore);
    }
    // A lowered score is shown at once, without counting down.
    if (Score < _animatingScore) {
        _animatingScore = Score;
        if (SpriteNumber* shown = PointsText.Get()) shown->SetNumber(_animatingScore);
    }
}

// Points count even when no popup template is set or the popup cannot be created.
void ScoreCatcher::Add(int points, const engine::Vector3& pos) {
    Score += points;
    if (!PointsTemplate) return;
    engine::GameObject* popup = engine::Instantiate(*PointsTemplate, pos, engine::Quaternion::identity());
    if (!popup) return;
    if (Points* p = popup->GetComponent<Points>()) p->SetScore(points);
    engine::Destroy(popup, POINTS_LIFETIME);
}

void ScoreCatcher::AddPirateScore(int pirates, const engine::Vector3& pos) {
    if (ScoreCatcher* c = Instance()) c->Add(pirates * PIRATE_SCORE, pos);
}

void ScoreCatcher::AddCoinScore(int coins, const engine::Vector3& pos) {
    if (ScoreCatcher* c = Instance()) c->Add(coins * COIN_SCORE, pos);
}

void ScoreCatcher::AddZombieScore(int zombies, const engine::Vector3& pos) {
    if (ScoreCatcher* c = Instance()) c->Add(zombies * ZOMBIE_SCORE, pos);
}

void ScoreCatcher::SaveScore() {
    if (ScoreCatcher* c = Instance()) ScoreStore::SetSavedScore(c->Score);
}

// Awake overwrites Score from the store, so a value set through this field does not last.
HT_COMPONENT(ScoreCatcher) {
    t.Field("HighScore", &ScoreCatcher::HighScore)
        .Field("PointsText", &ScoreCatcher::PointsText)
        .Field("PointsTemplate", &ScoreCatcher::PointsTemplate)
        .Field("Score", &ScoreCatcher::Score);
}
