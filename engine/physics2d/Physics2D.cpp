/*
 * Answers 2D queries through Box2D's box and ray callbacks, and passes pair and layer ignores on
 * to the world and the project settings. A query syncs the world before it looks, so moved
 * transforms and changed fields count without waiting for a step. The single-result overlaps share
 * their helpers with the All versions and stop at the first match.
 */
#include "engine/physics2d/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/content/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

// Casts are capped: Box2D needs a finite segment.
constexpr float kLongestCast = 1.0e5f;

Collider2D* ColliderOf(b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(f->GetUserData().pointer) : nullptr;
}

// Drops triggers when queries leave them out, then tests the layer's bit in the mask. The range
// check comes before the shift, which is undefined for a negative layer or one above 31. With a
// mask of ~(1 << 2), layer 2 gives 0 and is dropped, while layer 3 gives 1 and passes.
bool Wanted(b2Fixture* f, int layerMask) {
    Collider2D* c = ColliderOf(f);
    if (!c) return false;
    if (f->IsSensor() && !Physics2D::queriesHitTriggers) return false;
    int layer = c->gameObject()->layer;
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1);
}

// Every wanted collider whose shape overlaps `shape` placed at `xf`, in broad-phase order.
std::vector<Collider2D*> Overlap(const b2Shape& shape, const b2Transform& xf, int layerMask, bool firstOnly) {
    auto& w = PhysicsWorld2D::Get();
    w.SyncAll();
    struct Query final : b2QueryCallback {
        const b2Shape* shape;
        b2Transform xf;
        int mask;
        bool first;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (!Wanted(f, mask)) return true;
            // QueryAABB compares bounding boxes only, so the real shapes are tested here.
            if (!b2TestOverlap(shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform())) return true;
            Collider2D* c = ColliderOf(f);
            if (std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
            // Returning false ends the query, so a single-result call gets the first match in
            // broad-phase order, which need not be the nearest.
            return !first;
        }
    } q;
    q.shape = &shape;
    q.xf = xf;
    q.mask = layerMask;
    q.first = firstOnly;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    w.world()->QueryAABB(&q, box);
    return std::move(q.found);
}

std::vector<Collider2D*> CircleQuery(const Vector2& p, float radius, int mask, bool first) {
    b2CircleShape circle;
    circle.m_radius = std::max(0.0f, radius);
    b2Transform xf(b2Vec2(p.x, p.y), b2Rot(0));
    return Overlap(circle, xf, mask, first);
}

std::vector<Collider2D*> BoxQuery(const Vector2& p, const Vector2& size, float angle, int mask, bool first) {
    b2PolygonShape box;
    // A negative size counts as its absolute value, and a zero one is raised to the slop so that
    // SetAsBox still gets an area: size (2, 0) becomes half extents of 1 and b2_linearSlop.
    float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop),
          hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
    box.SetAsBox(hx, hy);
    b2Transform xf(b2Vec2(p.x, p.y), b2Rot(angle * b2_pi / 180.0f));
    return Overlap(box, xf, mask, first);
}

std::vector<Collider2D*> PointQuery(const Vector2& p, int mask, bool first) {
    auto& w = PhysicsWorld2D::Get();
    w.SyncAll();
    struct Query final : b2QueryCallback {
        b2Vec2 point;
        int mask;
        bool first;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            if (!Wanted(f, mask) || !f->TestPoint(point)) return true;
            found.push_back(ColliderOf(f));
            return !first;
        }
    } q;
    q.point.Set(p.x, p.y);
    q.mask = mask;
    q.first = first;
    b2AABB box;
    // The small box only gathers candidates; TestPoint makes the decision.
    box.lowerBound = q.point - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = q.point + b2Vec2(1e-4f, 1e-4f);
    w.world()->QueryAABB(&q, box);
    return std::move(q.found);
}

}  // namespace

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    PhysicsWorld2D::Get().SetIgnore(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    return PhysicsWorld2D::Get().IsIgnored(a, b);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The world compares the matrix before every step and re-filters the pairs it changed.
    ProjectSettings::SetLayersCollide2D(layer1, layer2, !ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !ProjectSettings::LayersCollide2D(layer1, layer2);
}

Collider2D* Physics2D::OverlapPoint(const Vector2& point, int layerMask) {
    auto found = PointQuery(point, layerMask, true);
    return found.empty() ? nullptr : found.front();
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(const Vector2& point, int layerMask) {
    return PointQuery(point, layerMask, false);
}
Collider2D* Physics2D::OverlapCircle(const Vector2& point, float radius, int layerMask) {
    auto found = CircleQuery(point, radius, layerMask, true);
    return found.empty() ? nullptr : found.front();
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(const Vector2& point, float radius, int layerMask) {
    return CircleQuery(point, radius, layerMask, false);
}
Collider2D* Physics2D::OverlapBox(const Vector2& point, const Vector2& size, float angle, int layerMask) {
    auto found = BoxQuery(point, size, angle, layerMask, true);
    return found.empty() ? nullptr : found.front();
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(const Vector2& point, const Vector2& size, float angle,
                                                  int layerMask) {
    return BoxQuery(point, size, angle, layerMask, false);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(const Vector2& origin, const Vector2& direction,
                                                float distance, int layerMask) {
    std::vector<RaycastHit2D> hits;
    Vector2 dir = direction.normalized();
    // Written as !(distance > 0) so that NaN is refused along with zero and negative distances.
    // The default infinite distance passes and is cut to kLongestCast on the next line.
    if (dir.sqrMagnitude() == 0 || !(distance > 0)) return hits;
    float length = std::min(distance, kLongestCast);
    auto& w = PhysicsWorld2D::Get();
    w.SyncAll();
    struct Cast final : b2RayCastCallback {
        int mask;
        float length;
        std::vector<RaycastHit2D>* hits;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            // In Box2D's ray callback -1 skips this fixture and goes on, while the 1 below goes on
            // without shortening the ray.
            if (!Wanted(f, mask)) return -1.0f;
            RaycastHit2D h;
            h.collider = ColliderOf(f);
            h.point = {p.x, p.y};
            h.normal = {n.x, n.y};
            h.fraction = fraction;
            // `dir` has unit length, so a fraction of 0.25 on a ray of 10 is a distance of 2.5.
            h.distance = fraction * length;
            h.rigidbody = h.collider->attachedRigidbody();
            hits->push_back(h);
            return 1.0f;  // keep going: every hit is wanted, sorted afterwards
        }
    } cast;
    cast.mask = layerMask;
    cast.length = length;
    cast.hits = &hits;
    b2Vec2 p1(origin.x, origin.y), p2(origin.x + dir.x * length, origin.y + dir.y * length);
    w.world()->RayCast(&cast, p1, p2);
    // Box2D reports hits in no particular order. The stable sort leaves hits at the same fraction
    // in the order they were reported.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    return hits;
}

RaycastHit2D Physics2D::Raycast(const Vector2& origin, const Vector2& direction, float distance,
                                int layerMask) {
    // Costs as much as RaycastAll, since the hits are gathered and sorted before the first one is
    // taken.
    auto hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace engine
