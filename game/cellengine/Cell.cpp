/*
 * Runs a cell's life as a state machine: Update dispatches on _cellState once a frame, from LIMBO
 * through INERT and ACTIVE to DYING, DEAD and DESTROYED, with SPLITTING and SNOOZING as side
 * paths. Contact handlers and most public calls leave flags, which StepActive turns into damage,
 * growth, a split or removal. Damage that kills ends in DoDie, and so does a completed split. A
 * DYING cell stays in the scene until _doneDying is set, because a new zombie may still need its
 * position.
 */
#include "game/cellengine/Cell.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/animation/EffectManager.h"
#include "game/animation/SpriteAnimator.h"
#include "game/cellengine/CellColor.h"
#include "game/cellengine/CellLayers.h"
#include "game/cellengine/CellShape.h"
#include "game/cellengine/GameSettings.h"
#include "game/core/SoundManager.h"
#include "game/herd/HerdInstinct.h"
#include "game/herd/Loadout.h"
#include "game/level/hazards/Flammable.h"
#include "game/level/pirates/AttackDrive.h"
#include "game/level/pirates/AttackMode.h"
#include "game/level/taunts/Taunt.h"
#include "game/level/world/EnvironmentSettings.h"

namespace Kestrum::CellEngine {

namespace {

// Heavier cells (berserkers) cannot catch fire and ignore continuing contacts.
constexpr float kFireproofMass = 200.0f;

// Clip numbers for SoundManager::PlaySound, so they have to agree with its numbering. The hit
// sound also serves when a group 1 cell splits.
constexpr int kSoundHit = 9;
constexpr int kSoundZombieDies = 14;
constexpr int kSoundCardCarrierDies = 15;
constexpr int kSoundOpponentDies = 13;
constexpr int kSoundCoin = 17;

// Cell's methods reach this helper by unqualified name; a member of Cell called Play would hide
// it.
void Play(int clip) {
    Kestrum::Core::SoundManager::PlaySound(clip, false);
}

// Accepts null, since the taunts and labels passed here are optional parts.
void ShowObject(engine::Component* c, bool show) {
    if (c) c->gameObject()->SetActive(show);
}

}  // namespace

// The snooze and invincibility deadlines are both set and tested on this clock, so they must not
// be mixed with times from another one.
float Cell::Now() {
    return engine::Time::timeSinceLevelLoad;
}

// ---- requests and setters -------------------------------------------------------------------

void Cell::SetMass(float mass) {
    // The value is stored unclamped and Mass() returns it as it is; the limits, size, drag and
    // colour follow when UpdateMass(0) runs.
    _mass = mass;
    _refreshMass = true;
}

// The stored shape appears at the next rebuild: the first frame step when SetShapeOnWake is set,
// or after SetShape() without arguments.
void Cell::SetShape(CellShapeList::SHAPE shape) {
    _shape = shape;
    _randomShape = false;
}

void Cell::SetShape(CellShapeList::SHAPE shape, int skin) {
    _skin = skin;
    _shape = shape;
    _randomShape = false;
    _resetShape = true;
}

// The draw happens here, once, and its result is stored as a fixed shape. Clearing _randomShape
// keeps ResetShape from drawing again and showing a different one.
void Cell::SetRandomShape(CellShapeList::SHAPE_SET shapeSet, int skin) {
    _shape = CellShapeList::GetRandomShape(shapeSet, _function);
    _skin = skin;
    _randomShape = false;
    _resetShape = true;
}

// StepInert is the only reader of this request, so a cell in another state keeps it pending until
// it is INERT.
void Cell::WakeOnDone(Cell* other) {
    _victimCell = other;
    _wakeOnDone = true;
}

// Events queue up instead of adding together, so that OnGrow can report each amount with its own
// group.
void Cell::Grow(float amount, int group) {
    if (_growReady) _grow.push_back({amount, group});
}

void Cell::Sleep() {
    if (auto* a = _spriteAnimator.Get()) a->Play(0);
    CellBase::Sleep();
}

void Cell::Taunt() {
    if (auto* t = _taunt.Get()) t->Speak();
}

// The object is switched on before it is asked to speak, as it may have been inactive until now.
void Cell::RunawayTaunt() {
    if (auto* r = _runawayTaunt.Get()) {
        r->gameObject()->SetActive(true);
        r->Speak();
    }
    ShowObject(_taunt.Get(), false);
}

// The animator's slots have fixed meanings in this class: 0 asleep, 1 awake, 2 attacking, 3 dying.
// The list in the shape's animator must keep that order.
void Cell::SetAttackAnimation(bool attack) {
    if (auto* a = _spriteAnimator.Get()) a->Play(attack ? 2 : 1);
}

std::string Cell::GetPercentageText() const {
    // Large enough for any float: the greatest finite value has 39 digits before the point, to
    // which come the point, two decimals, the percent sign and the terminator.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f%%", static_cast<double>(_mass / _targetMass * 100.0f));
    return buf;
}

// The limit itself is excluded: a mass of 199 can catch fire, a mass of 200 cannot.
void Cell::Burn() {
    if (_mass < kFireproofMass)
        if (auto* f = _ignitable.Get()) f->Burn();
}

void Cell::DestroyShield() {
    if (auto* s = _shieldContainer.Get()) engine::Destroy(s);
    // Destruction waits for the end of the frame; hits count again from now on.
    _shieldContainer = nullptr;
    _shield = nullptr;
}

bool Cell::Burning() const {
    auto* f = _ignitable.Get();
    return f && f->IsOnFire();
}

// ---- frame step -----------------------------------------------------------------------------

void Cell::Update() {
    // The base class goes first, so the state step below works on what it has updated for this
    // frame.
    BaseUpdate();
    switch (_cellState) {
        case STATE::LIMBO:
            StepLimbo();
            break;
        case STATE::INERT:
            StepInert();
            break;
        case STATE::ACTIVE:
            StepActive();
            break;
        case STATE::SPLITTING:
            StepSplitting();
            break;
        case STATE::DYING:
            StepDying();
            break;
        case STATE::DEAD:
            // Moving on to DESTROYED at once means destruction is requested a single time, even if
            // another Update comes before the object is gone.
            engine::Destroy(gameObject());
            _cellState = STATE::DESTROYED;
            break;
        case STATE::SNOOZING:
            StepSnoozing();
            break;
        case STATE::DESTROYED:
            break;
    }
    RefreshLabel();
}

// One-time setup, done in the first frame step rather than at creation, so that whoever
// instantiates the cell can still set its shape, mass and group first. StartSplit relies on this
// for its halves.
void Cell::StepLimbo() {
    _collider = GetComponent<engine::Collider2D>();
    _cellShape = GetComponent<CellShape>();
    _splitFactor = GameSettings::SplitFactor().Get();
    if (auto* shape = _cellShape.Get()) {
        _enterSub = shape->CellEnter.Attach([this](engine::GameObject* o) { OnShapeEnter(o); });
        _staySub = shape->CellStay.Attach([this](engine::GameObject* o) { OnShapeStay(o); });
    }
    if (SetShapeOnWake) ResetShape();
    // From here on Grow() is accepted; calls made earlier were dropped.
    _grow.clear();
    _growReady = true;
    if (auto* holder = _shieldContainer.Get())
        _shield = holder->GetComponentInChildren<engine::Rigidbody2D>(true);
    // Burning to the end only raises _die, so the death goes through ResolveHits like other deaths
    // and is discarded while the cell is invincible.
    if (auto* f = _ignitable.Get()) _burnedSub = f->OnBurned.Attach([this] { _die = true; });
    _cellState = STATE::INERT;
}

void Cell::StepInert() {
    // Waiting for a victim takes precedence over being awake: the cell cannot become ACTIVE while
    // the request stands. A victim that has vanished ends the wait, and the cell wakes where it
    // is.
    if (_wakeOnDone) {
        Cell* victim = _victimCell.Get();
        if (!victim || victim->IsDestroying()) {
            _wakeOnDone = false;
            _victimCell = nullptr;
            WakeUp();
        } else if (victim->DieAnmationDone) {
            _wakeOnDone = false;
            _timeToStopSnoozing = Now() + _snoozeTime;
            _cellState = STATE::SNOOZING;
        }
        return;
    }
    if (!_awake) return;
    if (auto* c = _collider.Get()) c->SetEnabled(true);
    ShowObject(_taunt.Get(), true);
    if (auto* a = _spriteAnimator.Get()) a->Play(1);
    // Group 1 gets its protected time at every change from INERT to ACTIVE, not just the first.
    // With the default of 2 seconds, a cell activated at 10.0 can be hurt again from 12.0.
    if (Group == 1) {
        _invincible = true;
        _timeToBeMortal = Now() + _invincibleDuration;
    }
    _cellState = STATE::ACTIVE;
}

void Cell::StepActive() {
    // Mass and shape are brought up to date before hits are resolved, so a cell that dies in this
    // step already has its new look and size.
    if (_refreshMass) {
        _refreshMass = false;
        UpdateMass(0);
    }
    if (_resetShape) {
        _resetShape = false;
        ResetShape();
    }
    if (_invincible) {
        if (Now() >= _timeToBeMortal) {
            if (auto* r = _renderer.Get()) r->SetEnabled(true);
            if (auto* flame = _pumpkinFlame.Get(); flame && Loadout::Skin() == 6) flame->SetActive(true);
            _invincible = false;
        } else {
            // Hits and death requests that arrive during the protected time are thrown away, not
            // postponed. Split and destroy requests are left alone and still work.
            _hitBySword = _die = _hitByProjectile = _hitByClaw = false;
        }
    }
    // A handled hit uses up the step. Requests keep their flags and wait for a later ACTIVE step,
    // which a cell that has just died no longer reaches.
    if (!ResolveHits()) ApplyRequests();
    Steer();
}

void Cell::ApplyRequests() {
    // At most one request is served per step, in the order destroy, split, grow. Removal goes
    // straight to DEAD, without die animation, sound or OnDie.
    if (_destroy) {
        _destroy = false;
        _cellState = STATE::DEAD;
    } else if (_split) {
        // Cleared before the attempt, so a split that fails for lack of a template is not tried
        // again every frame.
        _split = false;
        StartSplit();
    } else if (_awake) {
        // One event per step: three queued events take three steps, each with its own mass update
        // and OnGrow call.
        if (!_grow.empty()) {
            GrowEvent e = _grow.front();
            _grow.erase(_grow.begin());
            UpdateMass(e.Amount);
            OnGrow.Invoke(e.Amount, e.Group);
        }
    } else {
        if (auto* c = _collider.Get()) c->SetEnabled(false);
        _cellState = STATE::INERT;
    }
}

// Rebuilt from zero each step, so the offsets of herd and attack drive add up within a step but
// never pile up over several.
void Cell::Steer() {
    Offset = {0, 0};
    if (auto* h = _herdInstinct.Get()) Offset = h->Offset;
    if (auto* d = _attackDrive.Get()) Offset += d->Offset;
}

// ---- hits -----------------------------------------------------------------------------------

bool Cell::ResolveHits() {
    bool shielded = static_cast<bool>(_shield);
    if (shielded) {
        // The shield absorbs weapon hits only. _die stays set, so fire, a deadly area or Die()
        // kill a shielded cell as well.
        _hitBySword = _hitByProjectile = _hitByClaw = false;
    } else if (_hitByClaw) {
        _hitByClaw = false;
        Cell* attacker = _enteringCell.Get();
        if (attacker && attacker->_function == CellShapeList::FUNCTION::HERD && Group != 1) {
            // The flag is no counter: several claws touching between two steps cost one
            // _clawDamage. With Health 250 and damage 100, the cell goes to 150, then 50, and dies
            // at -50 on the third handled hit.
            Health -= _clawDamage;
            Play(kSoundHit);
            if (Health <= 0) {
                Eaten = true;
                KilledByHerd();
            }
        }
        return true;
    }
    if (_invincible) return false;
    if (_hitBySword) {
        _hitBySword = false;
        if (Cell* attacker = _enteringCell.Get()) {
            if (attacker->_function == CellShapeList::FUNCTION::HERD && Group != 1) {
                Eaten = true;
                Play(kSoundHit);
                Health -= _swordDamage;
                if (Health <= 0) KilledByHerd();
            } else if (Group != attacker->Group) {
                auto* mode = _attackMode.Get();
                // A group 1 cell in SWORD mode loses no health to a sword of another group, yet
                // the hit still counts as handled for this step.
                bool parry = mode && mode->Mode == AttackMode::MODE::SWORD && Group == 1;
                if (!parry) {
                    Health -= _swordDamage;
                    if (Health <= 0) DoDie();
                }
            }
        }
        return true;
    }
    if (_die) {
        DoDie();
        _hitBySword = _die = _hitByProjectile = false;
        return true;
    }
    if (_hitByProjectile) {
        Play(kSoundHit);
        Health -= _projectileDamage;
        if (Health <= 0) DoDie();
        _hitBySword = _die = _hitByProjectile = false;
        return true;
    }
    return false;
}

void Cell::KilledByHerd() {
    // The catch is announced before DoDie, while the cell is still ACTIVE. A group 3 cell reports
    // its position through PowerUpCaught; for others the catching zombie is told through OnHerd.
    if (Group == 3) {
        PowerUpCaught().Invoke(transform()->position());
    } else if (Cell* zombie = _enteringCell.Get()) {
        zombie->OnHerd.Invoke(this);
    }
    DoDie();
}

void Cell::DoDie() {
    if (auto* flame = _pumpkinFlame.Get()) flame->SetActive(false);
    // Sleep() starts slot 0, so it has to come before the die animation is requested further down,
    // or it would replace it.
    Sleep();
    switch (Group) {
        case 1:
            Play(kSoundZombieDies);
            break;
        case 3:
            Play(kSoundCardCarrierDies);
            break;
        case 2:
            Play(kSoundOpponentDies);
            break;
        default:
            break;
    }
    ShowObject(_taunt.Get(), false);
    ShowObject(_runawayTaunt.Get(), false);
    if (auto* h = _herdInstinct.Get()) h->SetEnabled(false);
    if (auto* d = _attackDrive.Get()) d->SetEnabled(false);
    if (auto* c = _collider.Get()) c->SetEnabled(false);
    if (auto* a = _spriteAnimator.Get()) {
        _dieAnimSub = a->OnDone.Attach([this](Kestrum::Animation::ANIMATION_ID, int index) {
            // A zombie waiting in StepInert watches this flag to learn when it may begin its
            // snooze.
            if (index == 3) DieAnmationDone = true;
            _dieAnimSub.Reset();
        });
        a->Play(3);
    }
    // The state changes before OnDie is fired, so listeners already see the cell as DYING.
    _cellState = STATE::DYING;
    OnDie.Invoke(this);
    if (_function == CellShapeList::FUNCTION::PAY) Play(kSoundCoin);
}

// ---- contacts -------------------------------------------------------------------------------

void Cell::OnShapeEnter(engine::GameObject* other) {
    if (other) Classify(other);
}

void Cell::OnShapeStay(engine::GameObject* other) {
    // The mass test applies to continuing contacts only. A cell of 200 or more takes a hit when a
    // weapon enters its shape; a lighter one has the flag raised again for as long as the contact
    // lasts.
    if (!other || _mass >= kFireproofMass) return;
    Classify(other);
    if (other->layer == CellLayers::FIRE)
        if (auto* f = _ignitable.Get()) f->Burn();
}

void Cell::Classify(engine::GameObject* other) {
    // A cell's own weapon boxes overlap its own shape: they never hit their owner.
    for (const engine::Transform* t = other->transform(); t; t = t->parent())
        if (t == transform()) return;
    switch (other->layer) {
        case CellLayers::SWORDS:
            _hitBySword = true;
            NoteEnteringCell(other);
            break;
        case CellLayers::PROJECTILES:
            if (Group != 1) break;
            // Set even while the cell is invincible: the bullet is then used up although the hit
            // is discarded later.
            _hitByProjectile = true;
            if (!other->CompareTag("WEAPON_BOMB")) engine::Destroy(other);  // a bullet is used up
            break;
        case CellLayers::ATTACK_TRIGGER:
            if (auto* d = _attackDrive.Get()) d->StartAttack();
            break;
        case CellLayers::HERD_CLAWS:
            // While a claw hit is pending, a second claw is ignored, so it does not replace the
            // attacker noted for the first.
            if ((Group == 2 || Group == 3) && !_hitByClaw) {
                _hitByClaw = true;
                NoteEnteringCell(other);
            }
            break;
        default:
            break;
    }
}

void Cell::NoteEnteringCell(engine::GameObject* other) {
    // Both fields are written together, so the same weapon box touching again means its owner is
    // already in _enteringCell and the search through the parents can be skipped.
    if (_lastCollision.Get() == other) return;
    if (Cell* c = other->GetComponentInParent<Cell>()) {
        _enteringCell = c;
        _lastCollision = other;
    }
}

void Cell::OnTriggerEnter2D(engine::Collider2D* other) {
    BodyContact(other);
}
void Cell::OnTriggerStay2D(engine::Collider2D* other) {
    BodyContact(other);
}

void Cell::BodyContact(engine::Collider2D* other) {
    // Messages of child colliders reach this object too: only the cell's own collider counts.
    auto* own = _collider.Get();
    if (!other || !own || !own->enabled() || !own->IsTouching(other)) return;
    int layer = other->gameObject()->layer;
    // Tests the conditions under which the death will count, so no effect appears for a cell that
    // is protected or not ACTIVE.
    if (layer == CellLayers::DEADLY_AREA && Group == 1 && _cellState == STATE::ACTIVE && !_invincible) {
        _die = true;
        // The area overlaps on every physics step until the frame step resolves the death: one effect.
        if (!_deathEffectRequested) {
            _deathEffectRequested = true;
            engine::Vector3 p = transform()->position();
            Kestrum::Animation::EffectManager::RequestSpawn(Kestrum::Animation::EffectManager::EFFECT::DEATH,
                                                            {5.5f, p.y, p.z});
        }
    } else if (layer == CellLayers::REMOVAL_AREA ||
               (layer == CellLayers::OPPONENT_REMOVAL_AREA && Group == 2)) {
        _destroy = true;
    }
}

void Cell::OnDestroy() {
    // The callbacks capture this, so they must be detached before the cell goes away.
    _enterSub.Reset();
    _staySub.Reset();
    _burnedSub.Reset();
    _dieAnimSub.Reset();
}

// ---- mass and shape -------------------------------------------------------------------------

void Cell::UpdateMass(float amount) {
    // An amount of 0 changes nothing but derives everything again from the current mass, which is
    // how SetMass and ResetShape use it.
    _mass = std::clamp(_mass + amount, _minMass, _maxMass);
    if (_scaleToMass) {
        // Size grows with the square root of mass: mass 100 gives scale 1.0 and mass 400 gives
        // 2.0, within the default limits of 0.1 and 10.
        float s = std::clamp(0.1f * std::sqrt(_mass), _minSizeScale, _maxSizeScale);
        transform()->SetLocalScale({s, s, s});
    }
    // Mass 1 means no drag; with the default factor of 0.001, mass 101 gives 0.1.
    SetDrag(_massToDragFactor * (_mass - 1.0f));
    RefreshLabel();
    if (auto* c = _color.Get()) c->SetColor(_mass);
    OnMassChange.Invoke(this);
    SetSpeed();
}

void Cell::RefreshLabel() {
    if (!_percentageText && !_percentageTextShadow) return;
    std::string text = GetPercentageText();
    if (auto* t = _percentageText.Get()) t->text = text;
    if (auto* t = _percentageTextShadow.Get()) t->text = text;
}

void Cell::ResetShape() {
    CellShape* shape = _cellShape.Get();
    if (!shape) {
        engine::Debug::LogWarning("cell \"" + gameObject()->name + "\" has no CellShape: no shape to show");
        UpdateMass(0);
        return;
    }
    CellShapeList::SHAPE show = _randomShape ? CellShapeList::GetRandomShape(_shapeSet, _function) : _shape;
    shape->TemplateString = CellShapeList::ShapeTemplate(show);
    // Must precede the component lookups below, which search the children for the parts of the
    // shape just built.
    shape->SetShape(_randomShape, _skin);  // a template that fails to load is logged by the shape
    bool plainSkinCircle = _shape == CellShapeList::SHAPE::SKIN_CIRCLE && _skin != 13;
    _color = plainSkinCircle ? nullptr : gameObject()->GetComponentInChildren<CellColor>();
    // Comes after _color is looked up, so the new shape is coloured for the current mass.
    UpdateMass(0);
    _renderer = gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
    if (auto* flame = _pumpkinFlame.Get(); flame && _renderer)
        flame->transform()->SetParent(_renderer->transform());
    if (auto* f = _ignitable.Get(); f && _renderer) {
        engine::GameObject* so = shape->ShapeObject();
        f->Renderer = so ? so->GetComponentInChildren<engine::SpriteRenderer>() : nullptr;
    }
    _spriteAnimator = gameObject()->GetComponentInChildren<Kestrum::Animation::SpriteAnimator>();
    _attackMode = gameObject()->GetComponentInChildren<AttackMode>();
}

// ---- split ----------------------------------------------------------------------------------

void Cell::StartSplit() {
    // An empty path is not passed to the loader; the empty result leads to the "is not set"
    // message below.
    auto loaded = _splitTemplate.empty() ? engine::Result<std::shared_ptr<engine::Prefab>>{}
                                         : engine::Resources::TryLoad<engine::Prefab>(_splitTemplate);
    const std::string& error = loaded.error;
    const auto& prefab = loaded.value;
    if (!prefab) {
        engine::Debug::LogError("cell \"" + gameObject()->name + "\" cannot split: split template \"" +
                                _splitTemplate + "\" " + (error.empty() ? "is not set" : error));
        return;  // stays ACTIVE and whole
    }
    engine::Vector3 pos = transform()->position();
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* go = engine::Instantiate(*prefab, pos, engine::Quaternion::identity());
        Cell* half = go ? go->GetComponent<Cell>() : nullptr;
        if (!half) {
            engine::Debug::LogError("split template \"" + _splitTemplate + "\" has no Cell");
            if (go) engine::Destroy(go);
            // If the second half fails, the first already exists and is removed too, leaving this
            // cell whole and ACTIVE.
            for (auto& h : _splitCell)
                if (h) engine::Destroy(h->gameObject());
            _splitCell = {};
            return;
        }
        // These values are in place before the half's first frame step builds its shape. What is
        // not copied, such as Health, _function and _targetMass, stays as the split template has
        // it.
        half->_randomShape = false;
        half->_shapeSet = _shapeSet;
        half->_shape = _shape;
        half->_skin = _skin;
        half->_pushUpForce = _pushUpForce;
        half->_gravityMode = _gravityMode;
        half->_massToDragFactor = _massToDragFactor;
        half->_mass = _mass * 0.5f;
        half->Group = Group;
        half->WakeOnStart = false;
        _splitCell[static_cast<size_t>(i)] = half;
    }
    // The distance at which the halves separate follows the size of one half: mass 200 gives
    // sqrt(100) * 0.04 = 0.4, times the split factor.
    _splitDistance = std::sqrt(_mass * 0.5f) * 0.04f * _splitFactor;
    if (Group == 1) Play(kSoundHit);
    if (auto* c = _collider.Get()) c->SetEnabled(false);
    ShowObject(_percentageText.Get(), false);
    ShowObject(_percentageTextShadow.Get(), false);
    if (auto* shape = _cellShape.Get()) shape->DisableShape(true);
    _splitParented = false;
    _cellState = STATE::SPLITTING;
}

// Undoes the visible changes of StartSplit. The mass needs no repair, since the halves were given
// copies of their share and this cell kept its own.
void Cell::AbandonSplit() {
    for (auto& h : _splitCell)
        if (h) engine::Destroy(h->gameObject());
    _splitCell = {};
    if (auto* c = _collider.Get()) c->SetEnabled(true);
    ShowObject(_percentageText.Get(), true);
    ShowObject(_percentageTextShadow.Get(), true);
    if (auto* shape = _cellShape.Get()) shape->DisableShape(false);
    _cellState = STATE::ACTIVE;
}

void Cell::StepSplitting() {
    Cell* a = _splitCell[0].Get();
    Cell* b = _splitCell[1].Get();
    if (!a || !b || a->IsDestroying() || b->IsDestroying()) {
        // A half was removed before the split completed: stay whole rather than lose mass.
        engine::Debug::LogWarning("cell \"" + gameObject()->name +
                                  "\": a split half is gone, the split is abandoned");
        AbandonSplit();
        return;
    }
    // The halves are attached once the first has finished its own setup step, and from then on
    // they move along with this cell.
    if (a->CellState() == STATE::INERT && !_splitParented) {
        a->transform()->SetParent(transform());
        b->transform()->SetParent(transform());
        _splitParented = true;
    }
    // Each half moves by d in opposite directions, so the gap grows by twice that: at speed 0.75
    // and a frame of 0.02 s, 0.015 each and 0.03 together.
    float d = _splitSpeed * engine::Time::deltaTime;
    a->transform()->Translate({0, d, 0}, engine::Space::Self);
    b->transform()->Translate({0, -d, 0}, engine::Space::Self);
    engine::Vector3 pa = a->transform()->position(), pb = b->transform()->position();
    if ((pa - pb).magnitude() <= _splitDistance) return;
    // Detached before this cell dies, so that the halves no longer follow it while it drifts and
    // is removed.
    a->transform()->SetParent(nullptr);
    b->transform()->SetParent(nullptr);
    // Listeners receive the halves before they are woken here and before they take over this
    // cell's velocity.
    OnSplit.Invoke(a, b);
    a->WakeUp();
    b->WakeUp();
    if (auto* body = _body.Get()) {
        engine::Vector2 v = body->velocity();
        if (auto* ba = a->Body()) ba->SetVelocity(v);
        if (auto* bb = b->Body()) bb->SetVelocity(v);
    }
    // A cell that has split ends like a killed one, so its OnDie listeners and death sound are
    // triggered too.
    DoDie();
    StopPushingUp();
    StopPushingDown();
    _cellState = STATE::DYING;
}

// ---- dying and taking a victim's place ------------------------------------------------------

void Cell::StepDying() {
    // Nothing in this state ends it by itself: either DoneDying() is called or the zombie taking
    // this place sets the flag in StepSnoozing. Until then the body drifts with the environment's
    // speed.
    if (_doneDying) {
        _doneDying = false;
        _cellState = STATE::DEAD;
    } else {
        StopPushingUp();
        StopPushingDown();
        transform()->Translate({EnvironmentSettings::Speed * engine::Time::deltaTime, 0, 0},
                               engine::Space::World);
    }
    Offset = {0, 0};
}

void Cell::StepSnoozing() {
    if (Now() < _timeToStopSnoozing) return;
    // The victim may have been removed during the snooze: then wake where we stand.
    if (Cell* victim = _victimCell.Get(); victim && !victim->IsDestroying()) {
        // The position is taken first and the victim released after; its next step turns it DEAD
        // and removes it.
        transform()->SetPosition(victim->transform()->position());
        victim->_doneDying = true;
    }
    WakeUp();
    _victimCell = nullptr;
    // Back to INERT rather than straight to ACTIVE, so that StepInert does the usual activation:
    // collider, taunt, animation and, for group 1, the protected time.
    _cellState = STATE::INERT;
}

// ---- registration ---------------------------------------------------------------------------

HT_ENUM(Cell::STATE, {"LIMBO", Cell::STATE::LIMBO}, {"INERT", Cell::STATE::INERT},
        {"ACTIVE", Cell::STATE::ACTIVE}, {"SPLITTING", Cell::STATE::SPLITTING}, {"DYING", Cell::STATE::DYING},
        {"DEAD", Cell::STATE::DEAD}, {"SNOOZING", Cell::STATE::SNOOZING},
        {"DESTROYED", Cell::STATE::DESTROYED});

// Registers the settings of a cell under their field names. State that belongs to a running cell,
// such as request flags, deadlines, _cellState and the split halves, is left out and begins with
// the defaults from the class.
HT_COMPONENT(Cell) {
    t.Base<CellBase>()
        .Field("SetShapeOnWake", &Cell::SetShapeOnWake)
        .Field("Health", &Cell::Health)
        .Field("_clawDamage", &Cell::_clawDamage)
        .Field("_swordDamage", &Cell::_swordDamage)
        .Field("_projectileDamage", &Cell::_projectileDamage)
        .Field("_percentageText", &Cell::_percentageText)
        .Field("_percentageTextShadow", &Cell::_percentageTextShadow)
        .Field("_function", &Cell::_function)
        .Field("_shape", &Cell::_shape)
        .Field("_shapeSet", &Cell::_shapeSet)
        .Field("_randomShape", &Cell::_randomShape)
        .Field("_skin", &Cell::_skin)
        .Field("_taunt", &Cell::_taunt)
        .Field("_runawayTaunt", &Cell::_runawayTaunt)
        .Field("_herdInstinct", &Cell::_herdInstinct)
        .Field("_attackDrive", &Cell::_attackDrive)
        .Field("_shieldContainer", &Cell::_shieldContainer)
        .Field("_targetMass", &Cell::_targetMass)
        .Field("_minSizeScale", &Cell::_minSizeScale)
        .Field("_maxSizeScale", &Cell::_maxSizeScale)
        .Field("_massToDragFactor", &Cell::_massToDragFactor)
        .Field("_splitSpeed", &Cell::_splitSpeed)
        .Field("_scaleToMass", &Cell::_scaleToMass)
        .Field("_splitTemplate", &Cell::_splitTemplate)
        .Field("_snoozeTime", &Cell::_snoozeTime)
        .Field("_invincibleDuration", &Cell::_invincibleDuration)
        .Field("_pumpkinFlame", &Cell::_pumpkinFlame)
        .Field("_ignitable", &Cell::_ignitable);
}

}  // namespace Kestrum::CellEngine
