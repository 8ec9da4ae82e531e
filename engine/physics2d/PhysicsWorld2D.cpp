#include "engine/physics2d/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/content/ProjectSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

namespace {

constexpr float kDefaultFriction = 0.4f;  // some grip between solid bodies; no bounce
// Box2D clamps a body's travel to b2_maxTranslation per step; longer moves are teleports.
constexpr float kLongestSweptMove = 0.95f * b2_maxTranslation;
// Shorter box edges than this make Box2D weld the corners into a degenerate polygon.
constexpr float kShortestEdge = 4.0f * b2_linearSlop;

Collider2D* ColliderOf(b2Fixture* f) {
    return f ? reinterpret_cast<Collider2D*>(f->GetUserData().pointer) : nullptr;
}

// The angle in radians, found by rotating the right vector and looking at it in the xy plane. A
// rotation that turns it along z leaves x and y near zero, where atan2 would return noise, so 0 is
// used. A half turn about y points it at -x and so reads as a half turn here.
float AngleOf(const Quaternion& q) {
    Vector3 r = q * Vector3::right();
    if (std::fabs(r.x) < 1e-9f && std::fabs(r.y) < 1e-9f) return 0.0f;
    return std::atan2(r.y, r.x);
}

// Gives the same direction within -pi to pi, so that a difference of two angles becomes the
// shorter way round: 3/2 pi turns into -1/2 pi.
float WrapAngle(float a) {
    while (a > b2_pi) a -= 2.0f * b2_pi;
    while (a < -b2_pi) a += 2.0f * b2_pi;
    return a;
}

int DepthOf(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->parent(); p; p = p->parent()) ++d;
    return d;
}

// Box2D makes no contact between two bodies when neither is dynamic, so this choice also decides
// which pairs can send messages.
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// Per-axis: a collision may take velocity away, never hand the move's velocity back.
float KeepSmaller(float solved, float natural) {
    // A solved velocity against the natural direction becomes 0, otherwise the smaller size wins.
    // With a natural 5, a solved 3 stays 3, a solved 8 is cut to 5 and a solved -2 gives 0. When
    // either is 0 the result is 0.
    if ((solved > 0) != (natural > 0) && solved != 0 && natural != 0) return 0.0f;
    return std::fabs(solved) < std::fabs(natural) ? solved : natural;
}

// The project's matrix as loaded, so a test (or a run) that changes it can be undone.
std::array<uint32_t, 32>& MatrixSnapshot() {
    static std::array<uint32_t, 32> m{};
    return m;
}
// EnsureWorld also reads this to tell the first world of the process from the ones built after a
// Reset.
bool& SnapshotTaken() {
    static bool taken = false;
    return taken;
}
void TakeSnapshot() {
    if (SnapshotTaken()) return;
    SnapshotTaken() = true;
    for (int a = 0; a < 32; ++a) {
        uint32_t row = 0;
        for (int b = 0; b < 32; ++b)
            if (ProjectSettings::LayersCollide2D(a, b)) row |= 1u << b;
        MatrixSnapshot()[a] = row;
    }
}

// The components of an object at the moment a message goes out (handlers may add more).
class Receivers {
public:
    explicit Receivers(const GameObject& go) {
        auto& comps = go.components();
        if (comps.size() > _local.size()) _heap.reserve(comps.size());
        for (auto& c : comps) {
            // The reserved capacity doubles as the switch between the two stores: up to 16
            // components stay in the local array without an allocation, while a 17th sends the
            // whole list to the heap. The begin and end methods must test the same condition, or
            // they would read the store that was not filled.
            if (_heap.capacity() > 0)
                _heap.push_back(c.get());
            else
                _local[_n++] = c.get();
        }
    }
    Component* const* begin() const { return _heap.capacity() > 0 ? _heap.data() : _local.data(); }
    Component* const* end() const {
        return _heap.capacity() > 0 ? _heap.data() + _heap.size() : _local.data() + _n;
    }

private:
    std::array<Component*, 16> _local;
    size_t _n = 0;
    std::vector<Component*> _heap;
};

}  // namespace

// Box2D's filter and listener. They only record: game code runs after the step.
class ContactRelay2D final : public b2ContactFilter, public b2ContactListener {
public:
    explicit ContactRelay2D(PhysicsWorld2D& w) : _w(w) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        return _w.ShouldCollide(ColliderOf(fa), ColliderOf(fb));
    }
    void BeginContact(b2Contact* c) override { Relay(c, true); }
    void EndContact(b2Contact* c) override { Relay(c, false); }

private:
    void Relay(b2Contact* c, bool begin) {
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b) return;
        // During a step these velocities still contain what BeginMoves added, because EndMoves
        // runs later, so a hit made by a moved body reports the speed of its move. The difference
        // is B's minus A's in Box2D's order; ProcessEvents turns it round if the pair stores them
        // the other way.
        b2Vec2 va = c->GetFixtureA()->GetBody()->GetLinearVelocity();
        b2Vec2 vb = c->GetFixtureB()->GetBody()->GetLinearVelocity();
        PhysicsWorld2D::Event e{PairKey(a->GetInstanceID(), b->GetInstanceID()),
                                a,
                                b,
                                begin,
                                c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(),
                                Vector2{vb.x - va.x, vb.y - va.y}};
        _w.Record(std::move(e));
    }
    PhysicsWorld2D& _w;
};

PhysicsWorld2D& PhysicsWorld2D::Get() {
    static PhysicsWorld2D* w = new PhysicsWorld2D;  // lives as long as the process, like every system
    return *w;
}

b2World* PhysicsWorld2D::world() {
    EnsureWorld();
    return _world.get();
}

void PhysicsWorld2D::EnsureWorld() {
    if (_world) return;
    // The project's gravity replaces the built-in default only before the first snapshot. A
    // different value that the game set earlier is kept.
    if (!SnapshotTaken() && Physics2D::gravity == Vector2{0.0f, -9.81f})
        Physics2D::gravity = {0.0f, ProjectSettings::Gravity2DY()};
    TakeSnapshot();
    _world = std::make_unique<b2World>(b2Vec2(Physics2D::gravity.x, Physics2D::gravity.y));
    // The world keeps plain pointers to its filter and listener, so the relay must live as long as
    // the world does.
    _relay = std::make_unique<ContactRelay2D>(*this);
    _world->SetContactFilter(_relay.get());
    _world->SetContactListener(_relay.get());
    // Trigger areas are moved by their transforms and the game expects every overlap to be
    // reported on every step; a sleeping body would miss them.
    _world->SetAllowSleeping(false);
    // ShouldCollide reads this copy and not the settings, so that RefreshMatrix can find out what
    // changed and filter the existing contacts again.
    for (int a = 0; a < 32; ++a) {
        uint32_t row = 0;
        for (int b = 0; b < 32; ++b)
            if (ProjectSettings::LayersCollide2D(a, b)) row |= 1u << b;
        _matrix[a] = row;
    }
}

void PhysicsWorld2D::Reset() {
    TakeSnapshot();  // the first reset comes before any run could change the matrix
    // Every object is gone by now; drop what is left without touching dead components.
    for (auto& r : _colliders)
        if (Collider2D* c = r.Raw(); c && r.Get()) {
            c->_fixture = nullptr;
            c->_staticBody = nullptr;
            c->_owner = nullptr;
            c->_geometrySize = 0;
        }
    for (auto& r : _bodies)
        if (Rigidbody2D* rb = r.Get()) {
            rb->_body = nullptr;
            rb->_registered = false;
        }
    _bodies.clear();
    _colliders.clear();
    _pairs.clear();
    _pairIndex.clear();
    _events.clear();
    _ignored.Clear();
    _world.reset();
    _relay.reset();
    ++_version;
    _muted = nullptr;
    _dispatchDepth = 0;
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            ProjectSettings::SetLayersCollide2D(a, b, (MatrixSnapshot()[a] >> b) & 1u);
    Physics2D::gravity = {0.0f, ProjectSettings::Gravity2DY()};
    Physics2D::queriesHitTriggers = true;
}

// ---- registration -----------------------------------------------------------------------------

void PhysicsWorld2D::AddBody(Rigidbody2D* rb) {
    if (rb->_registered) return;
    ++_version;
    rb->_registered = true;
    _bodies.emplace_back(rb);
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D* rb) {
    if (!rb->_registered) return;
    ++_version;
    rb->_registered = false;
    if (b2Body* body = rb->_body) {
        b2Vec2 v = body->GetLinearVelocity();
        rb->_velocity = {v.x, v.y};
        rb->_angularVelocity = body->GetAngularVelocity() * 180.0f / b2_pi;
        // Its colliders lose their fixtures but keep their pairs: they find a new home on the
        // next sync, and whatever no longer touches then gets its exit.
        for (b2Fixture* f = body->GetFixtureList(); f;) {
            b2Fixture* next = f->GetNext();
            if (Collider2D* c = ColliderOf(f)) {
                DestroyFixture(c, true);
                c->_owner = nullptr;
            } else {
                body->DestroyFixture(f);
            }
            f = next;
        }
        _world->DestroyBody(body);
        rb->_body = nullptr;
    }
    // Colliders that had no fixture (a flat box) may still name it as their body.
    for (auto& r : _colliders)
        if (Collider2D* c = r.Get(); c && c->_owner == rb) c->_owner = nullptr;
    auto it = std::find_if(_bodies.begin(), _bodies.end(),
                           [rb](const Ref<Rigidbody2D>& r) { return r.Raw() == rb; });
    if (it != _bodies.end()) {
        *it = std::move(_bodies.back());
        _bodies.pop_back();
    }
}

void PhysicsWorld2D::AddCollider(Collider2D* c) {
    if (std::any_of(_colliders.begin(), _colliders.end(),
                    [c](const Ref<Collider2D>& r) { return r.Raw() == c; }))
        return;
    _colliders.emplace_back(c);
    c->_layer = -1;
    ++_version;
}

void PhysicsWorld2D::RemoveCollider(Collider2D* c) {
    auto it = std::find_if(_colliders.begin(), _colliders.end(),
                           [c](const Ref<Collider2D>& r) { return r.Raw() == c; });
    if (it == _colliders.end()) return;
    *it = std::move(_colliders.back());
    _colliders.pop_back();
    ++_version;
    DestroyFixture(c, false);
    if (c->_staticBody) {
        _world->DestroyBody(c->_staticBody);
        c->_staticBody = nullptr;
    }
    c->_owner = nullptr;
    c->_unsimulated = false;
    _events.erase(std::remove_if(_events.begin(), _events.end(),
                                 [c](const Event& e) { return e.a.Raw() == c || e.b.Raw() == c; }),
                  _events.end());
    ExitPairsOf(c);
}

void PhysicsWorld2D::ForgetCollider(Collider2D* c) {
    // Ignores outlive a disabled collider and are dropped only when it is destroyed. The flag
    // saves the lookup for colliders that were never part of one.
    if (!c->_hasIgnores) return;
    _ignored.Forget(c->GetInstanceID());
    c->_hasIgnores = false;
}

// ---- sync -------------------------------------------------------------------------------------

b2Body* PhysicsWorld2D::SyncBody(Rigidbody2D* rb) {
    if (!rb || !rb->_registered) return nullptr;
    EnsureWorld();
    Transform* t = rb->transform();
    if (!rb->_body) {
        b2BodyDef def;
        Vector3 p = t->position();
        Quaternion q = t->rotation();
        def.type = ToB2(rb->bodyType);
        def.position.Set(p.x, p.y);
        def.angle = AngleOf(q);
        def.linearVelocity.Set(rb->_velocity.x, rb->_velocity.y);
        def.angularVelocity = rb->_angularVelocity * b2_pi / 180.0f;
        def.linearDamping = rb->drag;
        def.angularDamping = rb->angularDrag;
        def.gravityScale = rb->gravityScale;
        def.fixedRotation = rb->freezeRotation;
        def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
        rb->_body = _world->CreateBody(&def);
        ++_version;  // its colliders are still to be put on it
        rb->_appliedType = rb->bodyType;
        rb->_appliedDrag = rb->drag;
        rb->_appliedAngularDrag = rb->angularDrag;
        rb->_appliedGravityScale = rb->gravityScale;
        rb->_appliedFreezeRotation = rb->freezeRotation;
        rb->_massDirty = true;
        rb->_syncedPosition = p;
        rb->_syncedRotation = q;
        rb->_syncedStamp = t->worldStamp();
    } else {
        PullTransform(rb);
        ApplyFields(rb);
    }
    if (rb->_massDirty && !_inStep) UpdateMass(rb);
    return rb->_body;
}

void PhysicsWorld2D::PullTransform(Rigidbody2D* rb) {
    Transform* t = rb->transform();
    // Unchanged stamp: the pose is still the one taken with it.
    const uint64_t stamp = t->worldStamp();
    if (stamp == rb->_syncedStamp) return;
    rb->_syncedStamp = stamp;
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    if (p == rb->_syncedPosition && q == rb->_syncedRotation) return;
    // Moved by hand: teleport. SetTransform leaves a sleeping body asleep, so wake it.
    rb->_body->SetTransform(b2Vec2(p.x, p.y), AngleOf(q));
    rb->_body->SetAwake(true);
    rb->_syncedPosition = p;
    rb->_syncedRotation = q;
}

void PhysicsWorld2D::ApplyFields(Rigidbody2D* rb) {
    b2Body* b = rb->_body;
    if (rb->bodyType != rb->_appliedType) {
        if (rb->bodyType == RigidbodyType2D::Kinematic) {
            // A kinematic body moves only when told to: it stops where it is.
            b->SetLinearVelocity(b2Vec2(0, 0));
            b->SetAngularVelocity(0);
        }
        // SetType drops the body's contacts and computes the mass from the shapes, so the
        // component's mass has to be put back afterwards. A pair that touches again by the end of
        // the step has an end followed by a begin, which ProcessEvents treats as one lasting
        // contact.
        b->SetType(ToB2(rb->bodyType));
        b->SetAwake(true);
        rb->_appliedType = rb->bodyType;
        rb->_massDirty = true;
    }
    if (rb->drag != rb->_appliedDrag) {
        b->SetLinearDamping(std::max(0.0f, rb->drag));
        // The raw field is remembered and not the clamped value, or a negative drag would look
        // changed on every sync.
        rb->_appliedDrag = rb->drag;
    }
    if (rb->angularDrag != rb->_appliedAngularDrag) {
        b->SetAngularDamping(std::max(0.0f, rb->angularDrag));
        rb->_appliedAngularDrag = rb->angularDrag;
    }
    if (rb->gravityScale != rb->_appliedGravityScale) {
        b->SetGravityScale(rb->gravityScale);
        rb->_appliedGravityScale = rb->gravityScale;
    }
    if (rb->freezeRotation != rb->_appliedFreezeRotation) {
        // SetFixedRotation also recomputes the mass data from the shapes, hence the dirty flag.
        b->SetFixedRotation(rb->freezeRotation);
        rb->_appliedFreezeRotation = rb->freezeRotation;
        rb->_massDirty = true;
    }
    if (rb->mass != rb->_appliedMass) rb->_massDirty = true;
}

void PhysicsWorld2D::UpdateMass(Rigidbody2D* rb) {
    b2Body* b = rb->_body;
    rb->_massDirty = false;
    rb->_appliedMass = rb->mass;
    if (b->GetType() != b2_dynamicBody) return;
    // The mass is the component's, whatever the colliders' areas; the shapes only decide the
    // centre and how the inertia is spread.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    // Box2D would read a mass of zero or less as 1, so such values are raised to a tiny positive
    // mass instead.
    float m = std::max(rb->mass, 1e-4f);
    float c2 = b2Dot(md.center, md.center);
    if (md.mass > 0 && b->GetFixtureList()) {
        // Box2D gives the inertia about the body's origin. It is moved to the centre of mass,
        // scaled by the mass ratio and moved back. For shapes of mass 4 with inertia 10 and a
        // centre 1 away, a mass of 2 gives 10 - 4 = 6, then 6 * 0.5 + 2 * 1 = 5.
        float centralI = md.I - md.mass * c2;
        md.I = centralI * (m / md.mass) + m * c2;
    } else {
        md.center.SetZero();
        md.I = 0.5f * m * 0.25f;  // a disc of radius 0.5
    }
    md.mass = m;
    b->SetMassData(&md);
}

namespace {
// A collider's shape in its body's frame: 4 corners for a box, centre and radius for a circle.
struct Geometry {
    // Slots past `n` stay zero in a fresh Geometry, so SyncCollider can compare whole arrays. A
    // box fills all 8 and a circle 3; push_back does not check the limit.
    std::array<float, 8> v{};
    int n = 0;
    void push_back(float f) { v[n++] = f; }
    float operator[](int i) const { return v[i]; }
};

bool BuildGeometry(const Collider2D* c, const b2Transform& frame, Geometry& out) {
    out.n = 0;
    // Points go from local space through the full matrix to the world and then into the body's
    // frame. Scale and skew from parents thus end up in the shape, while the body carries only
    // position and angle.
    Matrix3x4 m = c->transform()->localToWorldMatrix();
    auto toBody = [&](const Vector3& w) {
        b2Vec2 local = b2MulT(frame, b2Vec2(w.x, w.y));
        out.push_back(local.x);
        out.push_back(local.y);
    };
    Vector2 o = c->offset;
    if (c->shapeKind() == Collider2D::ShapeKind::BOX) {
        Vector2 h = static_cast<const BoxCollider2D*>(c)->size * 0.5f;
        h = {std::fabs(h.x), std::fabs(h.y)};
        toBody(m.MultiplyPoint({o.x - h.x, o.y - h.y, 0}));
        toBody(m.MultiplyPoint({o.x + h.x, o.y - h.y, 0}));
        toBody(m.MultiplyPoint({o.x + h.x, o.y + h.y, 0}));
        toBody(m.MultiplyPoint({o.x - h.x, o.y + h.y, 0}));
        // Checks the two edges that leave the first corner, and then the area, because a strongly
        // skewed box can have long edges and still be flat. With Box2D's default slop of 0.005 the
        // shortest edge is 0.02, so a box of 1 by 0.01 is refused. NaN corners fail these
        // comparisons too.
        b2Vec2 e1(out[2] - out[0], out[3] - out[1]), e2(out[6] - out[0], out[7] - out[1]);
        return e1.Length() >= kShortestEdge && e2.Length() >= kShortestEdge &&
               std::fabs(b2Cross(e1, e2)) >= kShortestEdge * kShortestEdge;
    }
    // The shape stays a circle under uneven scale: radius 0.5 with scale (2, -3) gives 1.5. A zero
    // radius is accepted, an infinite or NaN one is not.
    Vector3 s = c->transform()->lossyScale();
    toBody(m.MultiplyPoint({o.x, o.y, 0}));
    float r =
        std::fabs(static_cast<const CircleCollider2D*>(c)->radius) * std::max(std::fabs(s.x), std::fabs(s.y));
    out.push_back(r);
    return std::isfinite(r);
}

std::array<float, 4> ShapeFieldsOf(const Collider2D* c) {
    if (c->shapeKind() == Collider2D::ShapeKind::BOX) {
        Vector2 size = static_cast<const BoxCollider2D*>(c)->size;
        return {size.x, size.y, c->offset.x, c->offset.y};
    }
    return {static_cast<const CircleCollider2D*>(c)->radius, 0.0f, c->offset.x, c->offset.y};
}

void ApplyGeometry(b2Shape* shape, const Geometry& g) {
    if (shape->GetType() == b2Shape::e_polygon) {
        // A mirrored scale makes the corners run clockwise. That does no harm, because Set builds
        // the convex hull and orders the points itself.
        b2Vec2 pts[4] = {{g[0], g[1]}, {g[2], g[3]}, {g[4], g[5]}, {g[6], g[7]}};
        static_cast<b2PolygonShape*>(shape)->Set(pts, 4);
    } else {
        auto* circle = static_cast<b2CircleShape*>(shape);
        circle->m_p.Set(g[0], g[1]);
        circle->m_radius = g[2];
    }
}
}  // namespace

void PhysicsWorld2D::SyncCollider(Collider2D* c) {
    if (c->_parentBodyVersion != GameObject::StructureVersion()) {
        c->_parentBody = c->GetComponentInParent<Rigidbody2D>();
        c->_parentBodyVersion = GameObject::StructureVersion();
    }
    Rigidbody2D* rb = c->_parentBody;
    if (rb && !rb->_registered) {
        // Its body is switched off: the collider takes no part until it is back.
        DestroyFixture(c, true);
        if (c->_staticBody) {
            _world->DestroyBody(c->_staticBody);
            c->_staticBody = nullptr;
        }
        c->_owner = nullptr;
        c->_unsimulated = true;
        return;
    }
    c->_unsimulated = false;
    b2Body* body = nullptr;
    const uint64_t stamp = c->transform()->worldStamp();
    if (rb) {
        // Every body was synced at the start of this pass; nothing since has moved one.
        body = rb->_syncPass == _pass && rb->_body ? rb->_body : SyncBody(rb);
        if (c->_staticBody) {
            DestroyFixture(c, true);
            _world->DestroyBody(c->_staticBody);
            c->_staticBody = nullptr;
        }
    } else {
        Transform* t = c->transform();
        if (!c->_staticBody) {
            Vector3 p = t->position();
            Quaternion q = t->rotation();
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(p.x, p.y);
            def.angle = AngleOf(q);
            c->_staticBody = _world->CreateBody(&def);
            c->_staticPosition = p;
            c->_staticRotation = q;
            c->_staticStamp = stamp;
        } else if (stamp != c->_staticStamp) {
            c->_staticStamp = stamp;
            Vector3 p = t->position();
            Quaternion q = t->rotation();
            if (p != c->_staticPosition || q != c->_staticRotation) {
                c->_staticBody->SetTransform(b2Vec2(p.x, p.y), AngleOf(q));
                c->_staticPosition = p;
                c->_staticRotation = q;
            }
        }
        body = c->_staticBody;
    }
    if (c->_fixture && c->_fixture->GetBody() != body) DestroyFixture(c, true);
    c->_owner = rb;

    // The shape in body space depends on the collider's world pose, the body's pose and the
    // shape's fields only: when none changed, the last measure stands.
    Geometry g;
    bool valid;
    const b2Transform& frame = body->GetTransform();
    const std::array<float, 4> at{frame.p.x, frame.p.y, frame.q.s, frame.q.c};
    const std::array<float, 4> fields = ShapeFieldsOf(c);
    if (stamp == c->_measuredStamp && body == c->_measuredBody && at == c->_measuredFrame &&
        fields == c->_measuredFields) {
        g.v = c->_measured;
        g.n = c->_measuredSize;
        valid = c->_measuredValid;
    } else {
        valid = BuildGeometry(c, frame, g);
        c->_measuredStamp = stamp;
        c->_measuredBody = body;
        c->_measuredFrame = at;
        c->_measuredFields = fields;
        c->_measured = g.v;
        c->_measuredSize = g.n;
        c->_measuredValid = valid;
    }
    int layer = c->gameObject()->layer;
    bool trigger = c->isTrigger;
    if (c->_fixture && (!valid || trigger != c->_trigger)) DestroyFixture(c, true);
    if (!valid) return;  // a box squashed flat has no area to collide with

    if (!c->_fixture) {
        c->_layer = layer;
        c->_trigger = trigger;
        b2PolygonShape box;
        b2CircleShape circle;
        b2Shape* shape = &circle;
        if (c->shapeKind() == Collider2D::ShapeKind::BOX) shape = &box;
        ApplyGeometry(shape, g);
        b2FixtureDef def;
        def.shape = shape;
        def.density = 1.0f;
        def.friction = kDefaultFriction;
        def.restitution = 0.0f;
        def.isSensor = trigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(c);
        c->_fixture = body->CreateFixture(&def);
        c->_geometry = g.v;
        c->_geometrySize = g.n;
        if (rb) rb->_massDirty = true;
        return;
    }
    if (g.n != c->_geometrySize || g.v != c->_geometry) {
        ApplyGeometry(c->_fixture->GetShape(), g);
        c->_geometry = g.v;
        c->_geometrySize = g.n;
        // Same pose: refreshes the broad phase at once, so a grown shape meets new pairs in
        // this very step.
        body->SetTransform(body->GetPosition(), body->GetAngle());
        if (rb) rb->_massDirty = true;
    }
    if (layer != c->_layer) {
        c->_layer = layer;
        c->_fixture->Refilter();
    }
}

void PhysicsWorld2D::DestroyFixture(Collider2D* c, bool keepPairs) {
    if (!c->_fixture) return;
    b2Body* body = c->_fixture->GetBody();
    // Destroying a fixture makes Box2D report the end of its contacts during the call. Record
    // drops those events while the collider is muted, since the callers settle the pairs
    // themselves. The former value is restored so that nested calls keep their own mute.
    const Collider2D* wasMuted = _muted;
    _muted = c;
    body->DestroyFixture(c->_fixture);
    _muted = wasMuted;
    c->_fixture = nullptr;
    c->_geometrySize = 0;
    if (c->_owner) c->_owner->_massDirty = true;
    // The pairs stay listed but no longer touch. If a new fixture meets the same partner in the
    // next step, its begin event sets `touching` again and the game sees Stay; if not, Dispatch
    // sends the Exit.
    if (keepPairs)
        for (Pair& p : _pairs)
            if (!p.dead && (p.a.Raw() == c || p.b.Raw() == c)) p.touching = false;
}

void PhysicsWorld2D::RefreshMatrix() {
    const uint64_t version = ProjectSettings::LayerMatrixVersion();
    // The version number makes the usual case cheap. If it changed but the rows are equal, as
    // after switching a pair off and on again, nothing needs filtering.
    if (version == _matrixVersion) return;
    _matrixVersion = version;
    const auto& rows = ProjectSettings::CollisionRows2D();
    if (rows == _matrix) return;
    _matrix = rows;
    RefilterAll();
}

void PhysicsWorld2D::RefilterAll() {
    for (auto& r : _colliders)
        if (Collider2D* c = r.Get(); c && c->_fixture) c->_fixture->Refilter();
}

bool PhysicsWorld2D::FieldsChanged(const Collider2D* c) {
    if (ShapeFieldsOf(c) != c->_measuredFields) return true;
    return c->_fixture && (c->isTrigger != c->_trigger || c->gameObject()->layer != c->_layer);
}

bool PhysicsWorld2D::FieldsChanged(const Rigidbody2D* rb) {
    return rb->bodyType != rb->_appliedType || rb->mass != rb->_appliedMass || rb->drag != rb->_appliedDrag ||
           rb->angularDrag != rb->_appliedAngularDrag || rb->gravityScale != rb->_appliedGravityScale ||
           rb->freezeRotation != rb->_appliedFreezeRotation;
}

void PhysicsWorld2D::SyncAll() {
    EnsureWorld();
    RefreshMatrix();
    // Queries come in runs with nothing moved in between. When no transform, object structure,
    // registration or step has changed since the last sync, only the components' own fields
    // can have: those that did are brought in line, the rest is as the last sync left it.
    const SyncMark mark{Transform::ChangeCount(), GameObject::StructureVersion(), _version};
    ++_pass;
    const bool unmoved = mark == _lastSync;
    for (size_t i = 0; i < _bodies.size(); ++i)
        if (Rigidbody2D* rb = _bodies[i].Get()) {
            if (!unmoved || (rb->_body && FieldsChanged(rb))) SyncBody(rb);
            rb->_syncPass = _pass;
        }
    for (size_t i = 0; i < _colliders.size(); ++i)
        if (Collider2D* c = _colliders[i].Get(); c && (!unmoved || (!c->_unsimulated && FieldsChanged(c))))
            SyncCollider(c);
    ++_pass;  // from here on a body is synced on its own again
    for (auto& r : _bodies)
        if (Rigidbody2D* rb = r.Get(); rb && rb->_body && rb->_massDirty) UpdateMass(rb);
    _lastSync = {Transform::ChangeCount(), GameObject::StructureVersion(), _version};
}

// ---- ignores and filtering --------------------------------------------------------------------

void PhysicsWorld2D::SetIgnore(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return;
    _ignored.Set(a->GetInstanceID(), b->GetInstanceID(), ignore);
    if (ignore) a->_hasIgnores = b->_hasIgnores = true;
    // A pair that is touching now is dropped by Box2D at its next contact update, and the end
    // event leads to an Exit.
    if (a->_fixture) a->_fixture->Refilter();
    if (b->_fixture) b->_fixture->Refilter();
}

bool PhysicsWorld2D::IsIgnored(const Collider2D* a, const Collider2D* b) const {
    return a && b && _ignored.Has(a->GetInstanceID(), b->GetInstanceID());
}

bool PhysicsWorld2D::ShouldCollide(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    // Layer -1 marks a collider that has not been synced, and the check also keeps the shift in
    // range. For layers 3 and 5 the test reads bit 5 of row 3 only, so the matrix has to hold each
    // pair in both rows.
    if (a->_layer < 0 || a->_layer > 31 || b->_layer < 0 || b->_layer > 31) return false;
    if (!((_matrix[a->_layer] >> b->_layer) & 1u)) return false;
    return !IsIgnored(a, b);
}

void PhysicsWorld2D::Record(Event e) {
    if (_muted && (e.a.Raw() == _muted || e.b.Raw() == _muted)) return;
    _events.push_back(std::move(e));
}

// ---- the step ---------------------------------------------------------------------------------

void PhysicsWorld2D::FixedStep() {
    Step(Time::fixedDeltaTime);
}

void PhysicsWorld2D::Step(float dt) {
    if (dt <= 0) return;
    SyncAll();
    ++_version;  // the step moves bodies, and not all of them hand it to their transforms
    _world->SetGravity(b2Vec2(Physics2D::gravity.x, Physics2D::gravity.y));
    BeginMoves(dt);
    _inStep = true;
    _world->Step(dt, 8, 3);
    // Box2D finds contacts at the start of a step, before it moves anything; updating them
    // again here makes the messages of this step describe where the bodies (and their
    // transforms) are now. This is all a second step without time would do, without its
    // timers and solver setup. The step already queued the moved proxies' new pairs.
    auto& contacts = const_cast<b2ContactManager&>(_world->GetContactManager());
    contacts.FindNewContacts();
    contacts.Collide();
    _inStep = false;
    EndMoves(dt);
    WriteTransforms();
    ProcessEvents();
    GatherContactPoints();
    Dispatch();
}

void PhysicsWorld2D::BeginMoves(float dt) {
    for (auto& r : _bodies) {
        Rigidbody2D* rb = r.Get();
        if (!rb || !rb->_body) continue;
        rb->_moving = false;
        if (!rb->_hasMove && !rb->_hasMoveRotation) continue;
        b2Body* b = rb->_body;
        rb->_moveVelocity = {};
        rb->_moveAngularVelocity = 0;
        b2Vec2 v = b->GetLinearVelocity();
        rb->_velocityBeforeMove = {v.x, v.y};
        rb->_angularVelocityBeforeMove = b->GetAngularVelocity();
        bool kinematic = b->GetType() == b2_kinematicBody;
        if (b->GetType() == b2_staticBody) {
            // A static body cannot sweep: it jumps.
            b2Vec2 p = rb->_hasMove ? b2Vec2(rb->_moveTarget.x, rb->_moveTarget.y) : b->GetPosition();
            float a = rb->_hasMoveRotation ? rb->_moveRotationTarget * b2_pi / 180.0f : b->GetAngle();
            b->SetTransform(p, a);
        } else {
            if (rb->_hasMove) {
                b2Vec2 d = b2Vec2(rb->_moveTarget.x, rb->_moveTarget.y) - b->GetPosition();
                if (d.Length() > kLongestSweptMove) {
                    b->SetTransform(b->GetPosition() + d, b->GetAngle());
                } else {
                    // The move becomes the velocity that covers it in one step, so the body sweeps
                    // and hits what is in its way: 0.5 units with a dt of 0.02 need 25 units per
                    // second.
                    rb->_moveVelocity = {d.x / dt, d.y / dt};
                    rb->_moving = true;
                }
            }
            if (rb->_hasMoveRotation && !rb->freezeRotation) {
                // Takes the shorter way round: from 170 to -170 degrees the raw difference is
                // -340, which wraps to a turn of 20.
                float da = WrapAngle(rb->_moveRotationTarget * b2_pi / 180.0f - b->GetAngle());
                rb->_moveAngularVelocity = da / dt;
                rb->_moving = true;
            }
            if (rb->_moving) {
                if (kinematic) {
                    b->SetLinearVelocity(b2Vec2(rb->_moveVelocity.x, rb->_moveVelocity.y));
                    b->SetAngularVelocity(rb->_moveAngularVelocity);
                } else {
                    // Damping scales the whole velocity during the step; pre-scale the move
                    // so it still covers exactly the distance asked for.
                    float lin = 1.0f + dt * b->GetLinearDamping(), ang = 1.0f + dt * b->GetAngularDamping();
                    // With a damping of 5 and a dt of 0.02 the factor is 1.1, so a move that needs
                    // 10 units per second is set as 11 and damped back to 10. The body's own
                    // velocity is kept and added, unlike for a kinematic body.
                    b->SetLinearVelocity(v + lin * b2Vec2(rb->_moveVelocity.x, rb->_moveVelocity.y));
                    b->SetAngularVelocity(b->GetAngularVelocity() + ang * rb->_moveAngularVelocity);
                }
            }
        }
        // A request lasts for one step, whether it was swept, jumped or dropped.
        rb->_hasMove = rb->_hasMoveRotation = false;
    }
}

void PhysicsWorld2D::EndMoves(float dt) {
    for (auto& r : _bodies) {
        Rigidbody2D* rb = r.Get();
        if (!rb || !rb->_body) continue;
        b2Body* b = rb->_body;
        if (rb->_moving) {
            rb->_moving = false;
            if (b->GetType() == b2_kinematicBody) {
                b->SetLinearVelocity(b2Vec2(rb->_velocityBeforeMove.x, rb->_velocityBeforeMove.y));
                b->SetAngularVelocity(rb->_angularVelocityBeforeMove);
            } else {
                b2Vec2 v = b->GetLinearVelocity();
                // What is left after taking out the move can be a false rebound. A body moved at
                // 25 along x and stopped by a wall ends with 0, which leaves -25; its natural x
                // velocity is 0, so KeepSmaller returns 0 and the body does not fly backwards.
                Vector2 solved{v.x - rb->_moveVelocity.x, v.y - rb->_moveVelocity.y};
                // The body's own motion over the step, as if there had been no move.
                float inv = b->GetMass() > 0 ? 1.0f / b->GetMass() : 0.0f;
                // Repeats Box2D's own integration: add gravity and force over dt, then divide by
                // the damping factor. From rest, with gravity -9.81, a dt of 0.02 and no damping,
                // the natural y velocity is about -0.196.
                Vector2 g = Physics2D::gravity * b->GetGravityScale();
                Vector2 natural = (rb->_velocityBeforeMove + (g + rb->_stepForce * inv) * dt) /
                                  (1.0f + dt * b->GetLinearDamping());
                b->SetLinearVelocity(
                    b2Vec2(KeepSmaller(solved.x, natural.x), KeepSmaller(solved.y, natural.y)));
                b->SetAngularVelocity(b->GetAngularVelocity() - rb->_moveAngularVelocity);
            }
        }
        rb->_stepForce = {};
        rb->_stepTorque = 0;
    }
}

void PhysicsWorld2D::WriteTransforms() {
    // Parents first, so a child body's own pose wins over the one its parent drags it to.
    std::vector<std::pair<int, Rigidbody2D*>> order;
    order.reserve(_bodies.size());
    for (auto& r : _bodies)
        if (Rigidbody2D* rb = r.Get(); rb && rb->_body && rb->_body->GetType() != b2_staticBody)
            order.emplace_back(DepthOf(rb->transform()), rb);
    std::stable_sort(order.begin(), order.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, rb] : order) {
        Transform* t = rb->transform();
        b2Vec2 p = rb->_body->GetPosition();
        float angle = rb->_body->GetAngle();
        bool moved = p.x != rb->_syncedPosition.x || p.y != rb->_syncedPosition.y;
        float turn = WrapAngle(angle - AngleOf(rb->_syncedRotation));
        bool turned = std::fabs(turn) > 1e-7f;
        if (!moved && !turned) continue;
        if (moved) t->SetPosition(Vector3{p.x, p.y, t->position().z});
        if (turned)
            t->SetRotation(Quaternion::AngleAxis(turn * 180.0f / b2_pi, Vector3::forward()) *
                           rb->_syncedRotation);
        // Read back what the hierarchy made of it, so the next hand-move test is exact.
        rb->_syncedPosition = t->position();
        rb->_syncedRotation = t->rotation();
        rb->_syncedStamp = t->worldStamp();
        b2Vec2 now(rb->_syncedPosition.x, rb->_syncedPosition.y);
        float nowAngle = AngleOf(rb->_syncedRotation);
        if (b2DistanceSquared(now, p) > 1e-10f || std::fabs(WrapAngle(nowAngle - angle)) > 1e-5f)
            rb->_body->SetTransform(now, nowAngle);
    }
}

// ---- contacts and messages --------------------------------------------------------------------

PhysicsWorld2D::Pair* PhysicsWorld2D::FindPair(uint64_t key) {
    // The pointer goes into `_pairs` and is void once a pair is added or the list is compacted.
    auto it = _pairIndex.find(key);
    return it == _pairIndex.end() ? nullptr : &_pairs[it->second];
}

void PhysicsWorld2D::ProcessEvents() {
    std::swap(_events, _eventsInWork);
    _events.clear();
    // Events are applied in the order they came, so the last one decides `touching`, while `began`
    // remembers that there was a begin at all. A begin followed by an end leaves touching false
    // and began true, which Dispatch turns into an Enter and an Exit.
    for (Event& e : _eventsInWork) {
        if (!e.a || !e.b) continue;
        Pair* p = FindPair(e.key);
        if (e.begin) {
            if (p && p->entered && p->trigger != e.trigger) {
                // Trigger turned solid or back: the old kind of contact ends, the new one begins.
                Pair old = *p;
                old.touching = false;
                old.began = false;
                // Key 0 marks a pair that is not in the index. The entry for the real key now
                // belongs to the new pair, and Dispatch and CompactPairs must not erase it when
                // the old one dies.
                old.key = 0;
                *p = Pair{};
                p->key = e.key;
                p->a = old.a;
                p->b = old.b;
                size_t keep = _pairIndex[e.key];
                // Adding may move the whole vector, so `p` is fetched again by its position.
                _pairs.push_back(std::move(old));
                p = &_pairs[keep];
            }
            if (!p) {
                _pairIndex[e.key] = _pairs.size();
                _pairs.push_back(Pair{});
                p = &_pairs.back();
                p->key = e.key;
                p->a = e.a;
                p->b = e.b;
            }
            p->trigger = e.trigger;
            p->touching = true;
            p->began = true;
            // A pair already entered gets its velocity from GatherContactPoints instead, taken
            // after the step.
            if (!p->entered) {
                // Seen from the pair's own a and b, whichever order Box2D reported them in.
                p->relativeVelocity = p->a.Raw() == e.a.Raw() ? e.relativeVelocity : -e.relativeVelocity;
            }
        } else if (p) {
            p->touching = false;
        }
    }
    _eventsInWork.clear();
}

void PhysicsWorld2D::GatherContactPoints() {
    for (b2Contact* c = _world->GetContactList(); c; c = c->GetNext()) {
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
        Collider2D* a = ColliderOf(c->GetFixtureA());
        Collider2D* b = ColliderOf(c->GetFixtureB());
        if (!a || !b) continue;
        Pair* p = FindPair(PairKey(a->GetInstanceID(), b->GetInstanceID()));
        if (!p || p->dead) continue;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        int n = c->GetManifold()->pointCount;
        bool flipped = p->a.Raw() != a;
        p->points.clear();
        p->separations.clear();
        for (int i = 0; i < n; ++i) {
            p->points.push_back({wm.points[i].x, wm.points[i].y});
            p->separations.push_back(wm.separations[i]);
        }
        // Box2D's normal points from its fixture A to B; stored here it points from the pair's a
        // to its b. With the ground as a and a box on it as b it is (0, 1), and SendTo negates it
        // for the ground, so each side gets the normal pointing towards itself.
        p->normal = flipped ? Vector2{-wm.normal.x, -wm.normal.y} : Vector2{wm.normal.x, wm.normal.y};
        if (p->entered) {
            b2Vec2 va = c->GetFixtureA()->GetBody()->GetLinearVelocity();
            b2Vec2 vb = c->GetFixtureB()->GetBody()->GetLinearVelocity();
            Vector2 rel{vb.x - va.x, vb.y - va.y};
            p->relativeVelocity = flipped ? -rel : rel;
        }
    }
}

void PhysicsWorld2D::Dispatch() {
    ++_dispatchDepth;
    size_t n = _pairs.size();
    for (size_t i = 0; i < n; ++i) {
        if (_pairs[i].dead) continue;
        if (!_pairs[i].a || !_pairs[i].b) {
            // A collider that is gone can neither hear nor be named, so the pair ends without
            // messages; CompactPairs clears its index entry.
            _pairs[i].dead = true;
            continue;
        }
        // No pair is added while messages go out and dead ones are only swept at the end, so
        // the reference holds through the handlers.
        Pair& p = _pairs[i];
        bool began = p.began, entered = p.entered;
        p.began = false;
        if (p.touching) {
            // Set before sending: if an Enter handler switches its collider off, ExitPairsOf then
            // finds the pair entered and sends the Exit at once.
            p.entered = true;
            Send(entered ? Kind::STAY : Kind::ENTER, p);
        } else {
            // Marked dead before the messages go out, so that a handler which removes one of the
            // colliders cannot cause a second Exit through ExitPairsOf.
            p.dead = true;
            auto it = _pairIndex.find(p.key);
            if (p.key && it != _pairIndex.end() && it->second == i) _pairIndex.erase(it);
            // A contact that began and ended within one step still counts as a hit.
            if (!entered && began) Send(Kind::ENTER, p);
            if (entered || began) Send(Kind::EXIT, p);
        }
    }
    if (--_dispatchDepth == 0) CompactPairs();
}

// Ends the pairs of a collider being removed, at once and not in the next step. It may run inside
// a handler, so the depth counter keeps the outer loop's positions and references valid by putting
// off the compaction. Pairs that were never entered end silently.
void PhysicsWorld2D::ExitPairsOf(Collider2D* c) {
    ++_dispatchDepth;
    for (size_t i = 0; i < _pairs.size(); ++i) {
        if (_pairs[i].dead || (_pairs[i].a.Raw() != c && _pairs[i].b.Raw() != c)) continue;
        Pair& p = _pairs[i];
        p.dead = true;
        auto it = _pairIndex.find(p.key);
        if (p.key && it != _pairIndex.end() && it->second == i) _pairIndex.erase(it);
        if (p.entered) Send(Kind::EXIT, p);
    }
    if (--_dispatchDepth == 0) CompactPairs();
}

void PhysicsWorld2D::CompactPairs() {
    // In place: only the pairs that move change their index entry (a few die each step, and
    // rebuilding the whole index every time cost more than the move).
    size_t kept = 0;
    for (size_t i = 0; i < _pairs.size(); ++i) {
        Pair& p = _pairs[i];
        if (p.dead) {
            auto it = _pairIndex.find(p.key);
            if (p.key && it != _pairIndex.end() && it->second == i) _pairIndex.erase(it);
            continue;
        }
        if (kept != i) {
            // With the pairs A, dead, C, the last moves from place 2 to 1 and its index entry
            // becomes 1. The order of the remaining pairs, and so of their messages, is kept.
            _pairs[kept] = std::move(p);
            if (_pairs[kept].key) _pairIndex[_pairs[kept].key] = kept;
        }
        ++kept;
    }
    _pairs.resize(kept);
}

void PhysicsWorld2D::Send(Kind kind, Pair& p) {
    // A handler may end the pair halfway (by switching its own collider off, say): the other
    // side then hears no more than the exits of what it has entered.
    Collider2D* a = p.a.Get();
    Collider2D* b = p.b.Get();
    if (!a || !b) return;
    if (kind == Kind::EXIT) {
        // Bit 1 says that a's side was sent the Enter, bit 2 that b's side was. Only those sides
        // get the Exit, and clearing the bits first keeps a nested call from sending it twice.
        uint8_t heard = p.heard;
        p.heard = 0;
        if (heard & 1) SendTo(kind, a, b, p, true);
        if ((heard & 2) && p.a.Get() && p.b.Get()) SendTo(kind, b, a, p, false);
        return;
    }
    // Dispatch marks a contact that began and ended in one step dead before its Enter. Comparing
    // with the earlier state lets b hear that Enter too, while a pair killed by a's handler stops
    // here.
    bool wasDead = p.dead;
    if (kind == Kind::ENTER) p.heard |= 1;
    SendTo(kind, a, b, p, true);
    if (p.dead != wasDead || !p.a.Get() || !p.b.Get()) return;
    if (kind == Kind::ENTER) p.heard |= 2;
    SendTo(kind, b, a, p, false);
}

void PhysicsWorld2D::SendTo(Kind kind, Collider2D* self, Collider2D* other, const Pair& p, bool selfIsA) {
    // The collider's own object hears it, and so does its body's object when that is another.
    GameObject* targets[2] = {self->gameObject(), nullptr};
    Rigidbody2D* selfBody = self->_owner && self->_owner->_registered ? self->_owner : nullptr;
    Rigidbody2D* otherBody = other->_owner && other->_owner->_registered ? other->_owner : nullptr;
    if (selfBody && selfBody->gameObject() != targets[0]) targets[1] = selfBody->gameObject();

    Collision2D collision;
    if (!p.trigger) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = otherBody;
        collision.otherRigidbody = selfBody;
        collision.gameObject = other->gameObject();
        collision.transform = other->transform();
        collision.relativeVelocity = selfIsA ? p.relativeVelocity : -p.relativeVelocity;
        if (kind != Kind::EXIT)
            for (size_t i = 0; i < p.points.size(); ++i)
                collision.contacts.push_back(
                    ContactPoint2D{p.points[i], selfIsA ? -p.normal : p.normal,
                                   i < p.separations.size() ? p.separations[i] : 0.0f, other, self});
    }
    for (GameObject* go : targets) {
        // Tested for each target in turn, because a handler on the first object may have destroyed
        // or switched off the second. An inactive object hears nothing, exits included.
        if (!go || !go->IsAlive() || go->IsDestroying() || !go->activeInHierarchy()) continue;
        // Destroyed components are only freed at the end of the frame, so plain pointers taken
        // now stay readable while the handlers run; IsAlive tells the dead ones.
        Receivers receivers(*go);
        for (Component* c : receivers) {
            if (!c->IsAlive() || c->IsDestroying()) continue;
            // A handler may have destroyed the other collider; the remaining receivers would be
            // handed a dead one.
            if (!other->IsAlive()) return;
            if (p.trigger) {
                switch (kind) {
                    case Kind::ENTER:
                        c->OnTriggerEnter2D(other);
                        break;
                    case Kind::STAY:
                        c->OnTriggerStay2D(other);
                        break;
                    case Kind::EXIT:
                        c->OnTriggerExit2D(other);
                        break;
                }
            } else {
                switch (kind) {
                    case Kind::ENTER:
                        c->OnCollisionEnter2D(collision);
                        break;
                    case Kind::STAY:
                        c->OnCollisionStay2D(collision);
                        break;
                    case Kind::EXIT:
                        c->OnCollisionExit2D(collision);
                        break;
                }
            }
        }
    }
}

bool PhysicsWorld2D::AreTouching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    // Answers from the pairs as the last step left them, without a sync, so a collider moved since
    // then still gives the old answer. Trigger pairs count as touching too.
    auto it = _pairIndex.find(PairKey(a->GetInstanceID(), b->GetInstanceID()));
    return it != _pairIndex.end() && !_pairs[it->second].dead && _pairs[it->second].touching;
}

bool PhysicsWorld2D::TouchesLayers(const Collider2D* c, int layerMask) const {
    for (const Pair& p : _pairs) {
        if (p.dead || !p.touching) continue;
        // Raw finds the pair by address, while Get on the far side gives null for a destroyed
        // collider, which is then skipped.
        const Collider2D* other = p.a.Raw() == c ? p.b.Get() : (p.b.Raw() == c ? p.a.Get() : nullptr);
        if (other && ((layerMask >> other->gameObject()->layer) & 1)) return true;
    }
    return false;
}

}  // namespace engine
