#pragma once
// The running score of the level scene: counts its display up towards the score, shows the best
// score, and spawns a "+N" popup wherever points are earned. Static calls act on the catcher
// of the loaded scene and do nothing without one.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Prefab;
}
namespace Kestrum::UI {
class SpriteNumber;
}

class ScoreCatcher : public engine::Component {
    HT_REFLECT(ScoreCatcher);

public:
    static constexpr int PIRATE_SCORE = 10;
    static constexpr int COIN_SCORE = 1;
    static constexpr int ZOMBIE_SCORE = 50;
    // Seconds a popup lives.
    static constexpr float POINTS_LIFETIME = 1.0f;

    // Best score display (optional) and running score display, set in the scene.
    engine::Ref<Kestrum::UI::SpriteNumber> HighScore;
    engine::Ref<Kestrum::UI::SpriteNumber> PointsText;
    // Popup template (a Points component on its root).
    std::shared_ptr<engine::Prefab> PointsTemplate;
    // The running score; starts at ScoreStore::SavedScore().
    int Score = 0;

    // pirates x PIRATE_SCORE points, popup at pos.
    static void AddPirateScore(int pirates, const engine::Vector3& pos);
    // coins x COIN_SCORE points, popup at pos.
    static void AddCoinScore(int coins, const engine::Vector3& pos);
    // zombies x ZOMBIE_SCORE points, popup at pos (level completion).
    static void AddZombieScore(int zombies, const engine::Vector3& pos);
    // ScoreStore::SavedScore = Score of the catcher; nothing without one.
    static void SaveScore();

    static ScoreCatcher* Instance() { return _instance.Get(); }
    // The value the running display currently shows, and the best score shown.
    int AnimatingScore() const { return _animatingScore; }
    int ShownHighScore() const { return _highScore; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Add(int points, const engine::Vector3& pos);

    static inline engine::Ref<ScoreCatcher> _instance;
    int _highScore = 0;
    int _animatingScore = 0;
};
