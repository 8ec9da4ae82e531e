#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Object.h"
#include "game/cellengine/CellBase.h"
#include "game/cellengine/CellShapeList.h"

namespace engine {
class Collider2D;
class GameObject;
class Renderer;
class Rigidbody2D;
class SpriteRenderer;
class TextMesh;
}  // namespace engine
namespace Kestrum::Animation {
class SpriteAnimator;
}
class Taunt;
class HerdInstinct;
class AttackDrive;
class AttackMode;
class Flammable;
class Herd;

namespace Kestrum::CellEngine {

class CellShape;
class CellColor;

// Every zombie, pirate and animal: a CellBase body with a life. Mass sets size, drag, speed
// and the percentage label; the shape comes from the catalogue; a cell can split, die with its
// animation, be invincible after waking, and (as a new zombie) take the place of a victim the
// herd caught. Contacts only set request flags; the next ACTIVE frame step resolves them.
class Cell : public CellBase {
    HT_REFLECT(Cell);

public:
    enum class STATE {
        LIMBO = 0,
        INERT = 1,
        ACTIVE = 2,
        SPLITTING = 3,
        DYING = 4,
        DEAD = 5,
        SNOOZING = 6,
        DESTROYED = 7
    };
    struct GrowEvent {
        float Amount = 0;
        int Group = 0;
    };

    // A power-up cell (group 3) caught by the herd, at its position; the power-up manager turns
    // it into a card. Process-wide, so the cells need not know who deals the cards.
    static engine::Callback<engine::Vector3>& PowerUpCaught() {
        static engine::Callback<engine::Vector3> caught;
        return caught;
    }

    // Build the shape on the first frame step.
    bool SetShapeOnWake = true;
    int Health = 100;
    // Set when the die animation (slot 3) has finished.
    bool DieAnmationDone = false;
    // The herd that created this zombie.
    engine::Ref<Herd> HerdContainer;
    // Marks that the herd has taken this cell.
    bool Eaten = false;

    engine::Callback<Cell*, Cell*> OnSplit;  // the two halves, when a split completes
    engine::Callback<Cell*> OnDie;
    engine::Callback<Cell*> OnMassChange;  // after each mass update
    engine::Callback<float, int> OnGrow;   // amount and group of each applied grow event
    engine::Callback<Cell*> OnHerd;        // on a herd zombie: it has caught the cell passed

    // Setters; those that only set a flag take effect on the next ACTIVE step.
    void SetMass(float mass);  // _mass := mass; refresh on the next ACTIVE step
    void SetTargetMass(float mass) { _targetMass = mass; }
    void SetDragToMassFactor(float factor) { _massToDragFactor = factor; }
    void SetGroup(int group) { Group = group; }
    // Takes effect at the next wake of the body.
    void SetGravityMode(GRAVITY_MODE mode) { _gravityMode = mode; }
    // Sets the shape to show; nothing is rebuilt.
    void SetShape(CellShapeList::SHAPE shape);
    // Rebuild the shape on the next ACTIVE step.
    void SetShape() { _resetShape = true; }
    void SetShape(CellShapeList::SHAPE shape, int skin);
    void SetRandomShape(CellShapeList::SHAPE_SET shapeSet, int skin);
    void SetShapeSet(CellShapeList::SHAPE_SET set) { _shapeSet = set; }
    void SetRandomShapeFlag(bool random) { _randomShape = random; }
    CellShapeList::SHAPE GetShape() const { return _shape; }
    CellShapeList::SHAPE_SET GetShapeSet() const { return _shapeSet; }
    int GetSkin() const { return _skin; }
    void SetSplitTemplate(const std::string& path) { _splitTemplate = path; }
    void Split() { _split = true; }
    void Die() { _die = true; }
    void DoneDying() { _doneDying = true; }
    // Wait for `other`'s die animation, snooze, then take its place.
    void WakeOnDone(Cell* other);
    // Appends a grow event (nothing before the first frame step).
    void Grow(float amount, int group);
    // Plays slot 0 (if animated), then puts the body to sleep.
    void Sleep();
    bool IsActive() const { return _cellState == STATE::ACTIVE; }
    // Asks the taunt to speak; nothing without one.
    void Taunt();
    // Shows the run-away taunt and speaks it; hides the normal taunt.
    void RunawayTaunt();
    // Slot 2 when true, slot 1 when false.
    void SetAttackAnimation(bool attack);
    // Mass over target mass in percent, two decimals and "%": "50.00%".
    std::string GetPercentageText() const;
    // Sets the flammable part's burn request when lighter than 200.
    void Burn();
    // Destroys the shield holder: hits count again.
    void DestroyShield();

    float Mass() const { return _mass; }
    float MaxMass() const { return _maxMass; }
    float MinMass() const { return _minMass; }
    float TargetMass() const { return _targetMass; }
    // The flammable part exists and is on fire.
    bool Burning() const;
    bool Invincible() const { return _invincible; }
    STATE CellState() const { return _cellState; }
    CellShapeList::FUNCTION Function() const { return _function; }
    void SetFunction(CellShapeList::FUNCTION f) { _function = f; }
    Cell* VictimCell() const { return _victimCell.Get(); }
    Cell* EnteringCell() const { return _enteringCell.Get(); }
    CellShape* Shape() const { return _cellShape.Get(); }
    Kestrum::Animation::SpriteAnimator* Animator() const { return _spriteAnimator.Get(); }
    ::AttackMode* GetAttackMode() const { return _attackMode.Get(); }
    ::Flammable* Ignitable() const { return _ignitable.Get(); }
    ::HerdInstinct* Instinct() const { return _herdInstinct.Get(); }
    ::AttackDrive* Drive() const { return _attackDrive.Get(); }
    ::Taunt* TauntPart() const { return _taunt.Get(); }
    engine::Collider2D* OwnCollider() const { return _collider.Get(); }
    std::array<Cell*, 2> SplitHalves() const { return {_splitCell[0].Get(), _splitCell[1].Get()}; }
    float SplitDistance() const { return _splitDistance; }
    float SnoozeTime() const { return _snoozeTime; }
    float InvincibleDuration() const { return _invincibleDuration; }

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnDestroy() override;

private:
    void StepLimbo();
    void StepInert();
    void StepActive();
    void StepSplitting();
    void StepDying();
    void StepSnoozing();
    // Resolves this step's hits; true when one was handled (the requests are then skipped).
    bool ResolveHits();
    void ApplyRequests();
    void Steer();
    void KilledByHerd();
    void UpdateMass(float amount);
    void ResetShape();
    void StartSplit();
    void AbandonSplit();
    void BodyContact(engine::Collider2D* other);
    void DoDie();
    void RefreshLabel();
    void OnShapeEnter(engine::GameObject* other);
    void OnShapeStay(engine::GameObject* other);
    void Classify(engine::GameObject* other);
    void NoteEnteringCell(engine::GameObject* other);
    static float Now();

    engine::Ref<Kestrum::Animation::SpriteAnimator> _spriteAnimator;
    int _clawDamage = 100, _swordDamage = 100, _projectileDamage = 100;
    engine::Ref<engine::GameObject> _lastCollision;
    engine::Ref<engine::TextMesh> _percentageText, _percentageTextShadow;
    CellShapeList::FUNCTION _function = CellShapeList::FUNCTION::EAT;
    CellShapeList::SHAPE _shape = CellShapeList::SHAPE::CIRCLE;
    CellShapeList::SHAPE_SET _shapeSet = CellShapeList::SHAPE_SET::VIRUS;
    bool _randomShape = false;
    engine::Ref<CellShape> _cellShape;
    int _skin = 0;
    engine::Ref<CellColor> _color;
    engine::Ref<::Taunt> _taunt, _runawayTaunt;
    engine::Ref<::HerdInstinct> _herdInstinct;
    engine::Ref<::AttackDrive> _attackDrive;
    engine::Ref<engine::GameObject> _shieldContainer;
    engine::Ref<engine::Rigidbody2D> _shield;
    float _targetMass = 1000.0f;
    float _minSizeScale = 0.1f, _maxSizeScale = 10.0f;
    float _massToDragFactor = 0.001f;
    float _splitSpeed = 0.75f;
    bool _die = false;
    bool _doneDying = false;
    std::vector<GrowEvent> _grow;
    bool _growReady = false;  // the grow list exists from the first frame step on
    bool _split = false, _destroy = false, _refreshMass = false, _resetShape = false;
    bool _scaleToMass = true;
    float _splitDistance = 0.0f;
    float _splitFactor = 1.0f;
    engine::Ref<Cell> _enteringCell;
    engine::Ref<engine::Collider2D> _collider;
    bool _wakeOnDone = false;
    engine::Ref<Cell> _victimCell;
    STATE _cellState = STATE::LIMBO;
    std::string _splitTemplate;
    std::array<engine::Ref<Cell>, 2> _splitCell;
    bool _splitParented = false;
    float _snoozeTime = 2.0f;
    float _timeToStopSnoozing = 0.0f;
    bool _hitBySword = false, _hitByProjectile = false, _hitByClaw = false;
    bool _invincible = false;
    float _invincibleDuration = 2.0f;
    float _timeToBeMortal = 0.0f;
    bool _deathEffectRequested = false;  // one death effect per death, however many steps overlap
    engine::Ref<engine::SpriteRenderer> _renderer;
    engine::Ref<engine::GameObject> _pumpkinFlame;
    engine::Ref<::AttackMode> _attackMode;
    engine::Ref<::Flammable> _ignitable;

    engine::Subscription _enterSub, _staySub, _burnedSub, _dieAnimSub;
};

}  // namespace Kestrum::CellEngine
