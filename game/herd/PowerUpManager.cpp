/*
 * Keeps the level's power-up stock and moves it through two paths. A caught card cell queues its
 * position, and Update throws one card at a time and grants a random power-up when it has landed.
 * UsePowerUp takes payment, lowers the count and announces the use through PowerUpUsed, whose
 * handlers carry out the effect. The static calls reach the stock through _instance, which the
 * first Update publishes and OnDestroy withdraws.
 */
#include "game/herd/PowerUpManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "game/cellengine/Cell.h"
#include "game/herd/Loadout.h"
#include "game/herd/MoneyBlocks.h"
#include "game/platform/AdsModify.h"
#include "game/play/CardCatcher.h"

static engine::ResetHook g_reset(&PowerUpManager::ResetStatics);
// For the life of the process: every caught power-up cell asks for a card.
static const engine::Subscription g_cellCaught = Kestrum::CellEngine::Cell::PowerUpCaught().Attach(
    [](engine::Vector3 position) { PowerUpManager::RequestPowerUp(position); });

namespace {
using P = PowerUpManager::POWER_UP;

struct SkinPerk {
    int herdIncrease;
    std::vector<P> freePowerUps;
    float boostScale;  // 0: leave StartBoostScale as it is
};

// Perks by skin number; skins outside the table have none.
const std::array<SkinPerk, 8> kSkinPerks{{
    {0, {}, 0.0f},
    {1, {}, 0.0f},
    {1, {P::BERSERKER}, 0.0f},
    {1, {P::BOOST}, 1.2f},
    {2, {P::BOOST}, 1.3f},
    {2, {P::BOOST, P::BERSERKER}, 1.4f},
    {3, {P::BOOST, P::BERSERKER}, 1.5f},
    {4, {P::BOOST, P::BERSERKER}, 1.5f},
}};

int Index(P p) {
    return static_cast<int>(p);
}
}  // namespace

void PowerUpManager::ResetStatics() {
    _skinInitPowerUpQueue.clear();
    _startBoostScale = 0.0f;
    _instance.Reset();
    PowerUpUsed.Clear();
    OnPowerUpsChanged.Clear();
}

void PowerUpManager::Awake() {
    // Both arrays are indexed by the POWER_UP value. The bigger horde therefore starts with two
    // uses at price 0, which UsePowerUp treats as paid by a video, and the other three start with
    // one use at 20 coins.
    _cost = {0, 20, 20, 20};
    _powerUpRequest.clear();
    _powerUpDictionary = {2, 1, 1, 1};
    ApplySkinPerks(Loadout::Skin());
}

void PowerUpManager::ApplySkinPerks(int skin) {
    if (skin < 0 || skin >= static_cast<int>(kSkinPerks.size())) return;
    const SkinPerk& perk = kSkinPerks[static_cast<size_t>(skin)];
    // The perk adds to the current start size instead of replacing it: skin 7 raises a size of 1
    // to 5.
    if (perk.herdIncrease > 0) Loadout::SetHerdStartSize(Loadout::HerdStartSize() + perk.herdIncrease);
    // The queue is static, so these entries outlive this manager and wait until InitSkinsPowerUp
    // drains them.
    for (P p : perk.freePowerUps) _skinInitPowerUpQueue.push_back(p);
    if (perk.boostScale > 0.0f) _startBoostScale = perk.boostScale;
}

void PowerUpManager::OnDestroy() {
    _cardArrived.Reset();
    // Another manager may have published itself in the meantime, so only the one still registered
    // clears the reference.
    if (_instance.Get() == this) _instance.Reset();
}

void PowerUpManager::Update() {
    switch (_state) {
        case STATE::LIMBO:
            // The arrival handler is in place before the state becomes READY, so no card is thrown
            // before its landing can be noticed.
            _cardArrived = CardCatcher::OnCardArrived.Attach([this] { _arrived = true; });
            _instance = this;
            _state = STATE::READY;
            break;
        case STATE::READY:
            if (!_powerUpRequest.empty()) {
                const engine::Vector3 position = _powerUpRequest.front();
                _powerUpRequest.erase(_powerUpRequest.begin());
                // Cleared before the throw, so an earlier arrival cannot end the new wait, while
                // one reported during ThrowCard itself still counts.
                _arrived = false;
                // Without a card counter to fly to, the card is granted at once instead of
                // leaving the manager waiting for an arrival that never comes.
                if (CardCatcher::ThrowCard(1, position))
                    _state = STATE::WAITING_FOR_CARD;
                else
                    GrantCard();
            }
            break;
        case STATE::WAITING_FOR_CARD:
            // The counter may have gone with its card still in the air.
            if (_arrived || !CardCatcher::Instance()) {
                _arrived = false;
                GrantCard();
                _state = STATE::READY;
            }
            break;
    }
}

void PowerUpManager::GrantCard() {
    // Cards only ever grant a boost or a berserker.
    int kind = engine::Random::Range(1, 4);
    while (kind == Index(P::FLAME_ON)) kind = engine::Random::Range(1, 4);
    // The drawn number is used directly as the stock index, so the range of the draw must stay
    // within the four entries.
    _powerUpDictionary[static_cast<size_t>(kind)] += 1;
    OnPowerUpsChanged.Invoke();
}

void PowerUpManager::RequestPowerUp(const engine::Vector3& pos) {
    if (PowerUpManager* m = Instance()) m->_powerUpRequest.push_back(pos);
}

bool PowerUpManager::UsePowerUp(int listIndex) {
    PowerUpManager* m = Instance();
    if (!m || !ValidIndex(listIndex)) return false;
    const auto i = static_cast<size_t>(listIndex);
    // Checked before a video starts, so a spent bigger horde never pauses the level for nothing.
    if (m->_powerUpDictionary[i] < 1) return false;
    const int price = m->_cost[i];
    if (price == 0) {
        // Leaves before anything has changed when no video is ready: no count is lowered and no
        // handler runs.
        if (!AdsModify::IsVideoReady()) return false;
        // Granted at once: the bigger horde does not wait for the end of the video.
        AdsModify::PlayVideos({}, {});
    }
    bool granted = false;
    if (MoneyBlocks::SpendBlocks(price)) {
        // The count drops before the announcement, so a handler that asks PowerUpCount already
        // sees the remaining uses.
        m->_powerUpDictionary[i] -= 1;
        PowerUpUsed.Invoke(static_cast<P>(listIndex));
        granted = true;
    }
    // Sent after a refused payment too, so the buttons are refreshed whether or not the use was
    // granted.
    OnPowerUpsChanged.Invoke();
    return granted;
}

int PowerUpManager::Cost(POWER_UP powerUp) {
    PowerUpManager* m = Instance();
    const int i = Index(powerUp);
    return m && ValidIndex(i) ? m->_cost[static_cast<size_t>(i)] : 0;
}

int PowerUpManager::PowerUpCount(POWER_UP type) {
    PowerUpManager* m = Instance();
    const int i = Index(type);
    return m && ValidIndex(i) ? m->_powerUpDictionary[static_cast<size_t>(i)] : 0;
}

std::shared_ptr<engine::Sprite> PowerUpManager::Background(POWER_UP powerUp) {
    PowerUpManager* m = Instance();
    const int i = Index(powerUp);
    return m && ValidIndex(i) ? m->_background[static_cast<size_t>(i)] : nullptr;
}

void PowerUpManager::InitSkinsPowerUp() {
    while (!_skinInitPowerUpQueue.empty()) {
        const P p = _skinInitPowerUpQueue.front();
        // Each entry leaves the queue before its handlers run, so a handler that calls back into
        // this method does not fire it a second time.
        _skinInitPowerUpQueue.pop_front();
        if (!PowerUpUsed.Empty()) PowerUpUsed.Invoke(p);
    }
}

HT_ENUM(PowerUpManager::POWER_UP, {"NONE", PowerUpManager::POWER_UP::NONE},
        {"INCREASE_HORDE", PowerUpManager::POWER_UP::INCREASE_HORDE},
        {"BOOST", PowerUpManager::POWER_UP::BOOST}, {"FLAME_ON", PowerUpManager::POWER_UP::FLAME_ON},
        {"BERSERKER", PowerUpManager::POWER_UP::BERSERKER}, {"TOTAL", PowerUpManager::POWER_UP::TOTAL});
HT_ENUM(PowerUpManager::STATE, {"LIMBO", PowerUpManager::STATE::LIMBO},
        {"READY", PowerUpManager::STATE::READY},
        {"WAITING_FOR_CARD", PowerUpManager::STATE::WAITING_FOR_CARD});

HT_COMPONENT(PowerUpManager) {
    // Only the backgrounds are registered as a field; prices and counts are set by Awake.
    t.Field("_background", &PowerUpManager::_background);
}
