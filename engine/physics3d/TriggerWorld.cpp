/*
 * Tracks which 3D volumes overlap, tells both objects about it, and answers ray and sphere queries
 * over the same volume list. Each step refreshes the cached shapes, sorts them, and marks the
 * touching pairs through Touch; only then does Dispatch run handlers. A pair lives across steps in
 * _pairs, with _index mapping its key to its slot, so that comparing this step with the last
 * yields enter, stay or exit. Handlers may remove volumes midway, so pairs are flagged dead and
 * erased by Compact once _depth is back to zero. Queries skip the cache and build shapes from the
 * current pose.
 */
#include "engine/physics3d/TriggerWorld.h"

#include <algorithm>

#include "engine/content/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/SphereCollider.h"

namespace engine {

namespace {

// Values compared by Step to decide whether a cached shape is stale. A field that affects the
// shape must be included here, or changing it alone leaves the old shape in use.
std::array<float, 6> FieldsOf(const Collider& c) {
    if (c.shapeKind() == Collider::ShapeKind::SPHERE)
        return {c.center.x, c.center.y, c.center.z, static_cast<const SphereCollider&>(c).radius, 0, 0};
    const Vector3& size = static_cast<const BoxCollider&>(c).size;
    return {c.center.x, c.center.y, c.center.z, size.x, size.y, size.z};
}

// The range test comes first because shifting by a negative or too large layer is undefined. With
// mask 5 (bits 0 and 2), layers 0 and 2 pass and layer 1 does not.
bool InMask(int layer, int mask) {
    return layer >= 0 && layer < 32 && ((mask >> layer) & 1);
}

// The project's matrix as loaded, restored on Reset.
struct Snapshot {
    bool taken = false;
    std::array<uint32_t, 32> rows{};
};
// The first call copies the matrix and later calls return that copy, so it has to happen before
// the run alters the matrix.
Snapshot& Loaded() {
    static Snapshot s;
    if (!s.taken) {
        s.taken = true;
        for (int a = 0; a < 32; ++a)
            for (int b = 0; b < 32; ++b)
                if (ProjectSettings::LayersCollide3D(a, b)) s.rows[a] |= 1u << b;
    }
    return s;
}

}  // namespace

TriggerWorld& TriggerWorld::Get() {
    static TriggerWorld* w = new TriggerWorld;
    return *w;
}

// Drops the pairs without sending exits. Clearing each slot lets a collider that survives the
// reset be added again, since Add ignores one whose slot is set.
void TriggerWorld::Reset() {
    for (auto& v : _volumes)
        if (Collider* c = v.ref.Get()) c->_slot = -1;
    _volumes.clear();
    _order.clear();
    _orderDirty = true;
    _pairs.clear();
    _index.clear();
    _ignored.Clear();
    _depth = 0;
    const Snapshot& s = Loaded();
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b) ProjectSettings::SetLayersCollide3D(a, b, (s.rows[a] >> b) & 1u);
}

void TriggerWorld::Add(Collider* c) {
    if (c->_slot >= 0) return;
    Loaded();
    c->_slot = static_cast<int>(_volumes.size());
    Volume v;
    v.ref = c;
    v.collider = c;
    _volumes.push_back(std::move(v));
    _orderDirty = true;
}

// Fills the gap with the last volume, so removal does not shift the others: removing slot 1 of 4
// moves slot 3 into 1. Indices in _order are then stale, hence the dirty flag. The exits go out
// last, when the list is consistent again and handlers may add or remove volumes.
void TriggerWorld::Remove(Collider* c) {
    int slot = c->_slot;
    if (slot < 0 || slot >= static_cast<int>(_volumes.size()) || _volumes[slot].collider != c) return;
    c->_slot = -1;
    if (slot != static_cast<int>(_volumes.size()) - 1) {
        _volumes[slot] = std::move(_volumes.back());
        if (Collider* moved = _volumes[slot].ref.Get()) moved->_slot = slot;
    }
    _volumes.pop_back();
    _orderDirty = true;
    ExitPairsOf(c);
}

void TriggerWorld::Forget(Collider* c) {
    if (!c->_hasIgnores) return;
    _ignored.Forget(c->GetInstanceID());
    c->_hasIgnores = false;
}

void TriggerWorld::SetIgnore(Collider* a, Collider* b, bool ignore) {
    if (!a || !b || a == b) return;
    _ignored.Set(a->GetInstanceID(), b->GetInstanceID(), ignore);
    // The flag spares Forget a lookup for colliders that were never ignored. It stays set when the
    // ignore is lifted, which costs no more than one needless call.
    if (ignore) a->_hasIgnores = b->_hasIgnores = true;
}

bool TriggerWorld::IsIgnored(const Collider* a, const Collider* b) const {
    return a && b && _ignored.Has(a->GetInstanceID(), b->GetInstanceID());
}

void TriggerWorld::Step() {
    // Copied at the start, so a handler that changes the matrix affects the next step and not this
    // one.
    if (const uint64_t version = ProjectSettings::LayerMatrixVersion(); version != _matrixVersion) {
        _matrixVersion = version;
        _matrix = ProjectSettings::CollisionRows3D();
    }
    for (auto& v : _volumes) {
        if (!v.ref) continue;
        // The shape is the transform's and the volume's fields': unchanged, it stands.
        const uint64_t stamp = v.collider->transform()->worldStamp();
        const std::array<float, 6> fields = FieldsOf(*v.collider);
        if (stamp != v.stamp || fields != v.fields) {
            v.shape = VolumeShape::Of(*v.collider);
            v.stamp = stamp;
            v.fields = fields;
        }
        v.layer = v.collider->gameObject()->layer;
        v.trigger = v.collider->isTrigger;
    }
    if (_orderDirty || _order.size() != _volumes.size()) {
        _order.resize(_volumes.size());
        for (size_t i = 0; i < _order.size(); ++i) _order[i] = static_cast<int>(i);
        _orderDirty = false;
    }
    // Insertion sort: the order barely changes from one step to the next.
    for (size_t i = 1; i < _order.size(); ++i) {
        int v = _order[i];
        float key = _volumes[v].shape.min.x;
        size_t j = i;
        while (j > 0 && _volumes[_order[j - 1]].shape.min.x > key) {
            _order[j] = _order[j - 1];
            --j;
        }
        _order[j] = v;
    }
    // Every pair starts as not touching and the sweep must confirm it again. A pair that is now
    // ignored, filtered by layer or without a trigger therefore ends with an exit, just like one
    // that moved apart.
    for (auto& p : _pairs) p.touching = false;
    for (size_t i = 0; i < _order.size(); ++i) {
        const Volume& a = _volumes[_order[i]];
        if (!a.ref) continue;
        for (size_t j = i + 1; j < _order.size(); ++j) {
            const Volume& b = _volumes[_order[j]];
            // Left edges ascend, so no later volume can reach a either. If a spans x from 0 to 2,
            // a volume starting at 2 is still tested and one starting at 2.5 ends the scan.
            if (b.shape.min.x > a.shape.max.x) break;
            if (!b.ref) continue;
            if (!a.trigger && !b.trigger) continue;
            if (a.collider->gameObject() == b.collider->gameObject()) continue;
            if (a.layer < 0 || a.layer > 31 || b.layer < 0 || b.layer > 31) continue;
            if (!((_matrix[a.layer] >> b.layer) & 1u)) continue;
            if (!VolumeShape::Overlap(a.shape, b.shape)) continue;
            if (IsIgnored(a.collider, b.collider)) continue;
            Touch(a, b);
        }
    }
    Dispatch();
}

// A known pair is only marked, so its a and b, and the heard bits tied to them, stay as first
// recorded even if the sweep meets the two in another order.
void TriggerWorld::Touch(const Volume& a, const Volume& b) {
    uint64_t key = PairKey(a.collider->GetInstanceID(), b.collider->GetInstanceID());
    auto it = _index.find(key);
    if (it != _index.end()) {
        _pairs[it->second].touching = true;
        return;
    }
    _index[key] = _pairs.size();
    Pair p;
    p.key = key;
    p.a = a.collider;
    p.b = b.collider;
    p.touching = true;
    _pairs.push_back(std::move(p));
}

// A pair touching in steps 1 and 2 but not in 3 gets ENTER, STAY, then EXIT. The state is updated
// before each Send: entered is set so that a removal inside the enter handler still produces an
// exit, and dead is set so that a removal inside the exit handler does not send a second one.
void TriggerWorld::Dispatch() {
    ++_depth;
    size_t n = _pairs.size();
    for (size_t i = 0; i < n; ++i) {
        if (_pairs[i].dead) continue;
        // Pairs are only added by the sweep and swept away at the end: the reference holds.
        Pair& p = _pairs[i];
        bool entered = p.entered;
        if (p.touching) {
            p.entered = true;
            Send(entered ? Kind::STAY : Kind::ENTER, p);
        } else {
            p.dead = true;
            _index.erase(p.key);
            if (entered) Send(Kind::EXIT, p);
        }
    }
    if (--_depth == 0) Compact();
}

// Also runs from inside handlers, through Remove. Raising _depth keeps the pairs in place for the
// outer loops, which hold references and indices into the vector; the outermost call compacts.
void TriggerWorld::ExitPairsOf(Collider* c) {
    ++_depth;
    for (size_t i = 0; i < _pairs.size(); ++i) {
        if (_pairs[i].dead || (_pairs[i].a.Raw() != c && _pairs[i].b.Raw() != c)) continue;
        Pair& p = _pairs[i];
        p.dead = true;
        _index.erase(p.key);
        if (p.entered) Send(Kind::EXIT, p);
    }
    if (--_depth == 0) Compact();
}

void TriggerWorld::Compact() {
    // In place: only the pairs that move change their index entry.
    size_t kept = 0;
    for (size_t i = 0; i < _pairs.size(); ++i) {
        Pair& p = _pairs[i];
        if (p.dead) {
            auto it = _index.find(p.key);
            // The entry is erased only if it still points at this slot, so one that belongs to
            // another pair with the same key is kept.
            if (it != _index.end() && it->second == i) _index.erase(it);
            continue;
        }
        if (kept != i) {
            _pairs[kept] = std::move(p);
            _index[_pairs[kept].key] = kept;
        }
        ++kept;
    }
    _pairs.resize(kept);
}

// Suppose a's enter handler removes its own volume: heard is 1, so the nested exit reaches a
// alone, and on return the changed dead flag stops b from getting an enter. Each bit is set before
// its handler runs for this reason. An exit clears heard before sending, so nested calls cannot
// repeat it.
void TriggerWorld::Send(Kind kind, Pair& p) {
    // A handler may end the pair halfway (by switching its own volume off, say): the other
    // side then hears no more than the exits of what it has entered.
    Collider* a = p.a.Get();
    Collider* b = p.b.Get();
    if (!a || !b) return;
    if (kind == Kind::EXIT) {
        uint8_t heard = p.heard;
        p.heard = 0;
        if (heard & 1) SendTo(kind, a, b);
        if ((heard & 2) && p.a.Get() && p.b.Get()) SendTo(kind, b, a);
        return;
    }
    bool wasDead = p.dead;
    if (kind == Kind::ENTER) p.heard |= 1;
    SendTo(kind, a, b);
    if (p.dead != wasDead || !p.a.Get() || !p.b.Get()) return;
    if (kind == Kind::ENTER) p.heard |= 2;
    SendTo(kind, b, a);
}

// An object that is inactive or being destroyed gets no message, exits included. The receivers are
// copied first because handlers may add or remove components; ones added meanwhile miss this
// message. Up to 16 fit on the stack without an allocation.
void TriggerWorld::SendTo(Kind kind, Collider* self, Collider* other) {
    GameObject* go = self->gameObject();
    if (!go || !go->IsAlive() || go->IsDestroying() || !go->activeInHierarchy()) return;
    // Destroyed components are only freed at the end of the frame, so plain pointers taken now
    // stay readable while the handlers run; IsAlive tells the dead ones.
    auto& comps = go->components();
    Component* local[16];
    std::vector<Component*> heap;
    Component** receivers = local;
    size_t n = comps.size();
    if (n > 16) {
        heap.resize(n);
        receivers = heap.data();
    }
    for (size_t i = 0; i < n; ++i) receivers[i] = comps[i].get();
    for (size_t i = 0; i < n; ++i) {
        Component* c = receivers[i];
        if (!c->IsAlive() || c->IsDestroying()) continue;
        if (!other->IsAlive()) return;
        switch (kind) {
            case Kind::ENTER:
                c->OnTriggerEnter(other);
                break;
            case Kind::STAY:
                c->OnTriggerStay(other);
                break;
            case Kind::EXIT:
                c->OnTriggerExit(other);
                break;
        }
    }
}

// Passing best as the limit shrinks the search with each hit: with a limit of 10 and volumes at 7,
// 4 and 4, the first one at 4 wins, as ties keep the earlier volume. On a miss, hit is left
// untouched.
bool TriggerWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) const {
    bool found = false;
    float best = maxDistance;
    for (const Volume& v : _volumes) {
        Collider* c = v.ref.Get();
        if (!c || !InMask(c->gameObject()->layer, layerMask)) continue;
        float d;
        Vector3 n;
        if (!VolumeShape::Of(*c).Raycast(ray, best, d, n)) continue;
        if (found && d >= best) continue;
        found = true;
        best = d;
        hit.collider = c;
        hit.distance = d;
        hit.normal = n;
        // The distance is measured along the normalised ray, so the direction is normalised here
        // too; otherwise its length would scale the point.
        hit.point = ray.origin + ray.direction.normalized() * d;
    }
    return found;
}

std::vector<RaycastHit> TriggerWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask) const {
    std::vector<RaycastHit> hits;
    for (const Volume& v : _volumes) {
        Collider* c = v.ref.Get();
        if (!c || !InMask(c->gameObject()->layer, layerMask)) continue;
        float d;
        Vector3 n;
        if (!VolumeShape::Of(*c).Raycast(ray, maxDistance, d, n)) continue;
        hits.push_back(RaycastHit{c, ray.origin + ray.direction.normalized() * d, d, n});
    }
    // Stable, so hits at equal distance stay in volume list order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collider*> TriggerWorld::OverlapSphere(const Vector3& position, float radius,
                                                   int layerMask) const {
    VolumeShape probe;
    probe.kind = VolumeShape::Kind::SPHERE;
    probe.center = position;
    // A negative radius counts as zero, which keeps min from exceeding max in the bounds below.
    probe.radius = std::max(0.0f, radius);
    probe.min = position - Vector3{probe.radius, probe.radius, probe.radius};
    probe.max = position + Vector3{probe.radius, probe.radius, probe.radius};
    std::vector<Collider*> found;
    for (const Volume& v : _volumes) {
        Collider* c = v.ref.Get();
        if (!c || !InMask(c->gameObject()->layer, layerMask)) continue;
        if (VolumeShape::Overlap(probe, VolumeShape::Of(*c))) found.push_back(c);
    }
    return found;
}

}  // namespace engine
