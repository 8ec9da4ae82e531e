#pragma once
// The engine side of the 3D volumes: keeps the enabled ones, finds overlapping pairs on every
// fixed step (sweep and prune along x, then the exact shape test) and sends enter, stay and
// exit messages after the pass. Game code uses the colliders and Physics instead.
#include <array>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/PairSet.h"
#include "engine/core/Ray.h"
#include "engine/physics3d/RaycastHit.h"
#include "engine/physics3d/VolumeShape.h"

namespace engine {

class Collider;

class TriggerWorld final : public EngineSystem {
public:
    static TriggerWorld& Get();

    const char* Name() const override { return "Physics"; }
    void FixedStep() override { Step(); }
    void Reset() override;

    void Add(Collider* c);
    void Remove(Collider* c);
    void Forget(Collider* c);  // destroyed: drop its ignore entries
    void Step();

    void SetIgnore(Collider* a, Collider* b, bool ignore);
    bool IsIgnored(const Collider* a, const Collider* b) const;

    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const;
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask) const;
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask) const;
    size_t VolumeCount() const { return _volumes.size(); }

private:
    TriggerWorld() = default;
    struct Volume {
        Ref<Collider> ref;
        Collider* collider = nullptr;
        VolumeShape shape;
        uint64_t stamp = 0;             // the transform's worldStamp() the shape was built at
        std::array<float, 6> fields{};  // centre and size or radius then
        int layer = 0;
        bool trigger = false;
    };
    struct Pair {
        uint64_t key = 0;
        Ref<Collider> a, b;
        bool touching = false;
        bool entered = false;
        bool dead = false;
        uint8_t heard = 0;  // bit 0: a's side has had its enter, bit 1: b's side
    };
    enum class Kind { ENTER, STAY, EXIT };

    void Touch(const Volume& a, const Volume& b);
    void Dispatch();
    void Send(Kind kind, Pair& p);
    void SendTo(Kind kind, Collider* self, Collider* other);
    void ExitPairsOf(Collider* c);
    void Compact();

    std::vector<Volume> _volumes;
    std::vector<int> _order;  // volume indices sorted by the left edge of their bounds
    bool _orderDirty = true;
    std::vector<Pair> _pairs;
    std::unordered_map<uint64_t, size_t> _index;
    PairSet _ignored;
    std::array<uint32_t, 32> _matrix{};
    uint64_t _matrixVersion = 0;  // of the project settings' matrix _matrix was copied from
    int _depth = 0;
};

}  // namespace engine
