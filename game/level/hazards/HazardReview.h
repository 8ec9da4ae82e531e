#pragma once
// The review scene's director: places one hazard template at a chosen difficulty, scrolls it
// past a herd steered by a simple script, and places it again each time it has left the
// world, so the content can be watched and tuned. [ and ] choose the template, - and = the
// difficulty; the command line can choose both at start.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/level/files/Hazards.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine
class Player;
namespace Kestrum::CellEngine {
class Cell;
}
class EnvironmentObject;

class HazardReview : public engine::Component {
    HT_REFLECT(HazardReview);

public:
    enum class STATE { LIMBO = 0, LOADING = 1, PLAYING = 2 };

    // Set from the command line before the scene starts; absent keeps the scene's own choice.
    static inline std::optional<Hazards::HAZARD> RequestedHazard;
    static inline std::optional<int> RequestedDifficulty;  // 0-based
    static void ResetStatics();

    // Place the template again each time it has left the world (off: once only).
    bool Repeat = true;

    // Replaces the template on the island with `hazard` at `difficulty` (clamped to the file's range).
    void Show(Hazards::HAZARD hazard, int difficulty);

    STATE State() const { return _state; }
    Hazards::HAZARD Hazard() const { return _hazard; }
    int Passes() const { return _passes; }
    engine::GameObject* Placed() const;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    void Place();
    void Steer();
    float TargetY(const Kestrum::CellEngine::Cell& lead);
    void ReadKeys();
    void ShowLabel();

    engine::Ref<engine::TextMesh> _label;
    engine::Ref<engine::GameObject> _endOfTheWorld;
    engine::Ref<Player> _player;
    Hazards::HAZARD _hazard = Hazards::HAZARD_0;
    int _difficulty = 0;
    // Where a template enters: off screen, ahead of the herd.
    float _placeX = -8.0f;
    // Lanes the script steers the lead zombie through, one after the other.
    float _laneTime = 2.5f;
    // Where the herd's lead runs.
    float _herdX = -3.0f;
    STATE _state = STATE::LIMBO;
    engine::Ref<EnvironmentObject> _placed;
    int _passes = 0;
    float _nextLane = 0.0f;
    int _lane = 0;
    bool _scenePlaying = false;
    bool _gone = false;
    std::vector<engine::Subscription> _sceneSubs;
};
