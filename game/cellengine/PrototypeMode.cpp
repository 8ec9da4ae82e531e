/*
 * Runs a scene with two play modes, CELLS and HERD, and switches between them on a key. SetMode
 * activates one mode's objects and deactivates the other's; Update then steps the current mode and
 * rewrites the status text. In CELLS, StepCells finds contacts by comparing circles and settles
 * who is eaten, paid or split. In HERD, StepHerd spawns victims on a timer and Autopilot steers
 * the lead zombie while the keys are idle. Awake fixes the spawner's seed before Start reaches
 * SetMode, which sets the spawner going.
 */
#include "game/cellengine/PrototypeMode.h"

#include <cmath>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"
#include "game/animation/SpriteAnimationManager.h"
#include "game/cellengine/Cell.h"
#include "game/cellengine/CellAI.h"
#include "game/cellengine/CellSpawner.h"
#include "game/herd/Player.h"
#include "game/herd/PlayerController.h"
#include "game/level/pirates/ReincarnationList.h"
#include "game/level/world/EnvironmentSettings.h"

namespace Kestrum::CellEngine {

namespace {
engine::ResetHook g_reset(&PrototypeMode::ResetStatics);

// Radius of a cell's shape at scale 1 (the flat shapes are 1.28 units wide, shown at half size).
constexpr float kShapeRadius = 0.32f;
// A cell eats what is lighter and is eaten by what is this much heavier.
constexpr float kDangerFactor = 1.1f;

using SHAPE = CellShapeList::SHAPE;
constexpr SHAPE kVictims[] = {SHAPE::PIRATE_1, SHAPE::PIRATE_2, SHAPE::PIRATE_4, SHAPE::PIRATE_5};

// Runs both halves of a death back to back, so the cell goes in this step. A player cell that
// loses a contact gets Die alone.
void Remove(Cell* c) {
    c->Die();
    c->DoneDying();
}
}  // namespace

PrototypeMode::PrototypeMode() = default;
PrototypeMode::~PrototypeMode() = default;

void PrototypeMode::Awake() {
    _reincarnation = std::make_unique<ReincarnationList>();
    // Drawn from the seeded generator: the same --seed gives the same spawns.
    uint32_t seed = engine::Random::NextUInt();
    // The seed is captured by value, so the clock returns the same number however often it is
    // asked.
    CellSpawner::SetClock([seed] { return seed; });
    CellAI::EndOfLevel = false;
}

void PrototypeMode::Start() {
    auto loaded = engine::Resources::TryLoad<engine::Prefab>(_victimTemplate);
    _victimPrefab = loaded.value;
    // Not fatal: SpawnVictim does nothing without the prefab, and CELLS mode does not use it.
    if (!_victimPrefab) engine::Debug::LogError("prototype: no victim template: " + loaded.error);
    Kestrum::Animation::SpriteAnimationManager::Load();  // the zombies and pirates animate once loaded
    // Both players are started whatever the mode, so a later switch needs no start of its own.
    for (auto* p : {_cellPlayer.Get(), _herdPlayer.Get()})
        if (p) p->Go();
    SetMode(Mode);
}

void PrototypeMode::SetMode(MODE mode) {
    Mode = mode;
    if (auto* c = _cellMode.Get()) c->SetActive(mode == MODE::CELLS);
    if (auto* h = _herdMode.Get()) h->SetActive(mode == MODE::HERD);
    EnvironmentSettings::Speed = mode == MODE::HERD ? 1.0f : 0.0f;
    // _spawning lets Go through once, however often the mode is toggled. It stays false while the
    // spawner is missing, so a later switch tries again.
    if (mode == MODE::CELLS && !_spawning)
        if (auto* s = _spawner.Get()) {
            s->Go();
            _spawning = true;
        }
    // Puts the first victim half a second after the switch: entering HERD at 12.0 makes it due at
    // 12.5. Without this, a due time that passed during CELLS would spawn one at once.
    _nextVictim = engine::Time::timeSinceLevelLoad + 0.5f;
    RefreshHud();
}

void PrototypeMode::Update() {
    using engine::Input;
    using engine::KeyCode;
    // Handled before the step, so the new mode is already stepped in this frame.
    if (Input::GetKeyDown(KeyCode::M)) SetMode(Mode == MODE::CELLS ? MODE::HERD : MODE::CELLS);
    if (Input::GetKeyDown(KeyCode::T)) {
        engine::SceneManager::LoadScene("spawnsettings");
        return;
    }
    if (Mode == MODE::CELLS)
        StepCells();
    else
        StepHerd();
    RefreshHud();
}

void PrototypeMode::StepCells() {
    Player* player = _cellPlayer.Get();
    if (!player || player->State() != Player::STATE::IDLE) return;
    if (player->IsDead()) {
        // Start over a moment after the last player cell is gone.
        float now = engine::Time::timeSinceLevelLoad;
        // A negative _deadSince means no death has been noted yet. With the death noted at 30.0,
        // the scene reloads on the first frame after 32.0.
        if (_deadSince < 0)
            _deadSince = now;
        else if (now - _deadSince > 2.0f)
            engine::SceneManager::LoadScene("prototype");
        return;
    }
    // Fetched once for the whole pass, so cells removed along the way are still in the list; the
    // IsActive test below skips them.
    auto others = engine::FindObjectsOfType<CellAI>();
    for (Cell* mine : player->Cells()) {
        if (!mine->IsActive()) continue;
        engine::Vector3 p = mine->transform()->position();
        float r = kShapeRadius * mine->transform()->localScale().x;
        for (CellAI* ai : others) {
            Cell* other = ai->GetCell();
            if (!other || !other->IsActive()) continue;
            engine::Vector3 q = other->transform()->position();
            // Two cells touch when their centres are no further apart than the sum of their radii.
            // Scales 2 and 1 give 0.64 + 0.32 = 0.96, so centres 0.9 apart touch. Comparing
            // squares avoids the square root, and x stands for the whole scale.
            float reach = r + kShapeRadius * other->transform()->localScale().x;
            float dx = p.x - q.x, dy = p.y - q.y;
            if (dx * dx + dy * dy > reach * reach) continue;
            switch (other->Function()) {
                case CellShapeList::FUNCTION::PAY:
                    ++_coins;
                    Remove(other);
                    break;
                case CellShapeList::FUNCTION::SPLIT:
                    Remove(other);
                    // The splitter is used up either way. With a minimum mass of 50, a cell of 100
                    // splits and one of 99 stays whole, since its halves would fall below the
                    // minimum.
                    if (mine->Mass() >= 2 * mine->MinMass()) mine->Split();
                    break;
                default:
                    // Between the two tests lies a band where nothing happens: a player cell of
                    // 100 eats 99, ignores 100 to about 110, and dies to 111.
                    if (mine->Mass() > other->Mass()) {
                        // The other cell's mass and group are read before Remove ends it.
                        mine->Grow(other->Mass(), other->Group);
                        ++_eaten;
                        Remove(other);
                    } else if (other->Mass() > mine->Mass() * kDangerFactor) {
                        mine->Die();
                    }
                    break;
            }
            // A player cell lost in this contact must not go on to eat or be hit by the rest of
            // the list.
            if (!mine->IsActive()) break;
        }
    }
}

void PrototypeMode::StepHerd() {
    float now = engine::Time::timeSinceLevelLoad;
    if (now >= _nextVictim) {
        // Counted from now and not from the missed due time, so a long frame brings one victim and
        // not a burst.
        _nextVictim = now + _victimInterval;
        SpawnVictim();
    }
    Autopilot();
}

// Without a hand on the keys for a second, the lead zombie heads for the nearest pirate ahead.
void PrototypeMode::Autopilot() {
    using engine::Input;
    using engine::KeyCode;
    Player* player = _herdPlayer.Get();
    if (!player || player->State() != Player::STATE::IDLE) return;
    auto* controller = player->GetComponent<PlayerController>();
    // Unscaled time keeps the idle second the same length when the game's time scale changes.
    float now = engine::Time::unscaledTime;
    bool keys = Input::GetKey(KeyCode::UpArrow) || Input::GetKey(KeyCode::DownArrow) ||
                Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::S);
    if (keys) _lastKey = now;
    bool autopilot = now - _lastKey > 1.0f;
    // The controller is off while the autopilot pushes, so the two do not give orders together. A
    // held key sets _lastKey to now, which hands control back in the same frame.
    if (controller) controller->SetEnabled(!autopilot);
    if (!autopilot) return;
    Cell* lead = player->FindLeadCell();
    if (!lead) return;
    engine::Vector3 p = lead->transform()->position();
    Cell* aim = nullptr;
    float best = 1e9f;
    for (CellAI* ai : engine::FindObjectsOfType<CellAI>()) {
        Cell* c = ai->GetCell();
        if (!c || !c->IsActive()) continue;
        // Ahead means towards smaller x: with the lead at 2, a cell at -3 is 5 ahead and one at 4
        // gives -2 and is skipped. Height plays no part in which is nearest.
        float ahead = p.x - c->transform()->position().x;
        if (ahead > 0 && ahead < best) {
            best = ahead;
            aim = c;
        }
    }
    // With no target the lead makes for height 0.5. The 0.05 margin either way keeps it from
    // switching direction around the goal: a gap of 0.20 pushes up, one of 0.02 stops.
    float dy = aim ? aim->transform()->position().y - p.y : 0.5f - p.y;
    if (dy > 0.05f)
        player->Push(true);
    else if (dy < -0.05f)
        player->Push(false);
    else
        player->Stop();
}

void PrototypeMode::SpawnVictim() {
    if (!_victimPrefab) return;
    // Ahead of the herd; the island carries it towards the herd.
    engine::Vector3 pos{-10.0f, engine::Random::Range(-0.8f, 0.7f), 0};
    engine::GameObject* go = engine::Instantiate(*_victimPrefab, pos, engine::Quaternion::identity());
    auto* ai = go ? go->GetComponent<CellAI>() : nullptr;
    if (!ai) return;
    // The bound 4 is the length of kVictims and has to change with it.
    ai->SetShape(kVictims[engine::Random::Range(0, 4)]);
    ai->SetBehaviour(CellAI::BEHAVIOUR::STATIONARY);
    if (auto* c = ai->GetCell()) c->SetMass(100);
}

// Without a player for the current mode, the line still shows the mode name and the key hints.
void PrototypeMode::RefreshHud() {
    auto* hud = _hud.Get();
    if (!hud) return;
    Player* p = Mode == MODE::CELLS ? _cellPlayer.Get() : _herdPlayer.Get();
    std::string text = Mode == MODE::CELLS ? "CELLS" : "HERD";
    if (p && Mode == MODE::CELLS)
        text += "  mass " + std::to_string(static_cast<int>(p->GetLargestMass())) + "  coins " +
                std::to_string(_coins);
    // One is taken off the running total, so an AllHerdSize of 4 reads as 3 caught.
    if (p && Mode == MODE::HERD)
        text += "  herd " + std::to_string(p->HerdSize()) + "  caught " + std::to_string(p->AllHerdSize - 1);
    text += "    M mode   T tuning";
    hud->text = text;
}

HT_ENUM(PrototypeMode::MODE, {"CELLS", PrototypeMode::MODE::CELLS}, {"HERD", PrototypeMode::MODE::HERD});

// Registers the scene references and the two victim settings by name; running values such as
// _coins and _eaten are left out.
HT_COMPONENT(PrototypeMode) {
    t.Field("_cellMode", &PrototypeMode::_cellMode)
        .Field("_herdMode", &PrototypeMode::_herdMode)
        .Field("_spawner", &PrototypeMode::_spawner)
        .Field("_cellPlayer", &PrototypeMode::_cellPlayer)
        .Field("_herdPlayer", &PrototypeMode::_herdPlayer)
        .Field("_hud", &PrototypeMode::_hud)
        .Field("_victimTemplate", &PrototypeMode::_victimTemplate)
        .Field("_victimInterval", &PrototypeMode::_victimInterval);
}

}  // namespace Kestrum::CellEngine
