#pragma once
// The engine side of 2D physics: owns the Box2D world, mirrors bodies and colliders into it,
// steps it on every fixed step and turns the contacts it collects into messages afterwards.
// Game code uses Rigidbody2D, the colliders and Physics2D instead.
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/PairSet.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D final : public EngineSystem {
public:
    static PhysicsWorld2D& Get();

    const char* Name() const override { return "Physics2D"; }
    void FixedStep() override;
    void Reset() override;

    // Component hooks.
    void AddBody(Rigidbody2D* rb);
    void RemoveBody(Rigidbody2D* rb);
    void AddCollider(Collider2D* c);
    void RemoveCollider(Collider2D* c);
    void ForgetCollider(Collider2D* c);  // destroyed: drop its ignore entries too

    // Brings the simulated body in line with its component and transform (hand moves,
    // field changes) and returns it; null when the body does not exist.
    b2Body* SyncBody(Rigidbody2D* rb);
    // Brings every body and collider in line, before a step or a query.
    void SyncAll();
    void Step(float dt);

    void SetIgnore(Collider2D* a, Collider2D* b, bool ignore);
    bool IsIgnored(const Collider2D* a, const Collider2D* b) const;
    void RefilterAll();

    bool AreTouching(const Collider2D* a, const Collider2D* b) const;
    bool TouchesLayers(const Collider2D* c, int layerMask) const;
    b2World* world();

    // Listener and filter entry points (called from inside Box2D: record only).
    struct Event {
        uint64_t key;
        Ref<Collider2D> a, b;
        bool begin;
        bool trigger;
        Vector2 relativeVelocity;
    };
    void Record(Event e);
    bool ShouldCollide(const Collider2D* a, const Collider2D* b) const;

private:
    PhysicsWorld2D() = default;
    struct Pair {
        uint64_t key = 0;
        Ref<Collider2D> a, b;
        bool trigger = false;
        bool touching = false;
        bool entered = false;
        bool began = false;  // a begin arrived during the last step
        bool dead = false;
        uint8_t heard = 0;  // bit 0: a's side has had its enter, bit 1: b's side
        Vector2 relativeVelocity;
        std::vector<Vector2> points;
        Vector2 normal;  // from a to b
        std::vector<float> separations;
    };
    enum class Kind { ENTER, STAY, EXIT };

    void EnsureWorld();
    void SyncCollider(Collider2D* c);
    static bool FieldsChanged(const Collider2D* c);
    static bool FieldsChanged(const Rigidbody2D* rb);
    void DestroyFixture(Collider2D* c, bool keepPairs);
    void PullTransform(Rigidbody2D* rb);
    void ApplyFields(Rigidbody2D* rb);
    void UpdateMass(Rigidbody2D* rb);
    void BeginMoves(float dt);
    void EndMoves(float dt);
    void WriteTransforms();
    void ProcessEvents();
    void GatherContactPoints();
    void Dispatch();
    void Send(Kind kind, Pair& p);
    void SendTo(Kind kind, Collider2D* self, Collider2D* other, const Pair& p, bool selfIsA);
    void ExitPairsOf(Collider2D* c);
    void CompactPairs();
    void RefreshMatrix();
    Pair* FindPair(uint64_t key);

    std::unique_ptr<b2World> _world;
    std::unique_ptr<class ContactRelay2D> _relay;
    std::vector<Ref<Rigidbody2D>> _bodies;
    std::vector<Ref<Collider2D>> _colliders;
    std::vector<Pair> _pairs;
    std::unordered_map<uint64_t, size_t> _pairIndex;
    std::vector<Event> _events, _eventsInWork;
    PairSet _ignored;
    std::array<uint32_t, 32> _matrix{};
    uint64_t _matrixVersion = 0;         // of the project settings' matrix _matrix was copied from
    const Collider2D* _muted = nullptr;  // fixture being rebuilt or removed: its events are ours
    int _dispatchDepth = 0;
    bool _inStep = false;
    // Changes with every registration, body creation and step: with the transforms' change
    // count and the object structure it tells a sync that nothing moved since the last one.
    uint64_t _version = 0;
    uint64_t _pass = 0;  // counts syncs of the whole world
    struct SyncMark {
        uint64_t transforms = 0, structure = 0, world = 0;
        bool operator==(const SyncMark&) const = default;
    };
    SyncMark _lastSync{~uint64_t{0}, 0, 0};
};

}  // namespace engine
