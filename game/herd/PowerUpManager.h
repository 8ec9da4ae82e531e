#pragma once
// The player's stock of power-ups for the current level: sells them for coins (the bigger horde
// for a rewarded video), turns a killed card carrier into a card thrown to the card counter and
// a random power-up once it lands, and applies the selected skin's perks at level start.
// One component in the level scene; game code reaches it through the static calls, which give
// neutral answers (0, false, none) while no manager has run its first frame step.
#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Sprite;
}

class PowerUpManager : public engine::Component {
    HT_REFLECT(PowerUpManager);

public:
    enum class POWER_UP { NONE = -1, INCREASE_HORDE = 0, BOOST = 1, FLAME_ON = 2, BERSERKER = 3, TOTAL = 4 };
    enum class STATE { LIMBO = 0, READY = 1, WAITING_FOR_CARD = 2 };

    // Button background of each power-up, set in the scene.
    std::array<std::shared_ptr<engine::Sprite>, 4> _background;

    // Free power-ups granted by the skin, fired by InitSkinsPowerUp (process-wide, survives scenes).
    static inline std::deque<POWER_UP> _skinInitPowerUpQueue;

    // Queues a card earned at world position pos (a card carrier was killed); dropped without a manager.
    static void RequestPowerUp(const engine::Vector3& pos);
    // Tries one use of power-up listIndex (0..3); true when granted. Out-of-range indices: false.
    static bool UsePowerUp(int listIndex);
    // Coin price of one use; 0 for an unknown kind or without a manager.
    static int Cost(POWER_UP powerUp);
    // Uses left this level; 0 for an unknown kind or without a manager.
    static int PowerUpCount(POWER_UP type);
    // Button background; null for an unknown kind or without a manager.
    static std::shared_ptr<engine::Sprite> Background(POWER_UP powerUp);
    // Fires the skin's queued free power-ups through PowerUpUsed, oldest first (dropped while
    // nobody listens). Costs nothing and leaves the counts alone.
    static void InitSkinsPowerUp();

    // World speed of the next boost; 0 means the standard boost speed.
    static float StartBoostScale() { return _startBoostScale; }
    static void SetStartBoostScale(float scale) { _startBoostScale = scale; }

    // A power-up is to take effect now.
    static inline engine::Callback<POWER_UP> PowerUpUsed;
    // Counts or affordability may have changed: refresh the buttons.
    static inline engine::Callback<> OnPowerUpsChanged;

    // The manager of the loaded scene, once it has run its first frame step.
    static PowerUpManager* Instance() { return _instance.Get(); }
    STATE State() const { return _state; }
    // Cards earned and not yet thrown.
    size_t PendingRequests() const { return _powerUpRequest.size(); }

    // A fresh process (tests): empty queue, standard boost, no handlers.
    static void ResetStatics();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool ValidIndex(int index) { return index >= 0 && index < static_cast<int>(POWER_UP::TOTAL); }
    void ApplySkinPerks(int skin);
    void GrantCard();

    static inline engine::Ref<PowerUpManager> _instance;
    static inline float _startBoostScale = 0.0f;

    std::array<int, 4> _cost{0, 20, 20, 20};
    std::vector<engine::Vector3> _powerUpRequest;
    std::array<int, 4> _powerUpDictionary{2, 1, 1, 1};
    STATE _state = STATE::LIMBO;
    bool _arrived = false;
    engine::Subscription _cardArrived;
};
