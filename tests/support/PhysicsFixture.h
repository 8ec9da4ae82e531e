/*
 * Turns physics callbacks into lines of text that a test can compare. Spawn gives its object a
 * Recorder, Shape2D and Body add the collider and the rigidbody, Step runs the frames, and Take
 * hands over what the recorders wrote. Recorders append to the one list behind Log, so lines from
 * different objects stand in the order their callbacks ran. PhysicsTest empties that list around a
 * test, so a suite not built on it can find older lines there.
 */
#pragma once
// Shared helpers for the physics suites: a component that writes every contact message it
// hears into one log, and a few scene builders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/SphereCollider.h"

namespace physics_test {

// A static local of an inline function is one object for the whole program, so all source files
// including this header share the list.
inline std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Logs "<object> <message> <other object>".
class Recorder : public engine::Component {
public:
    // Copies for checks the text line cannot carry. Enter, stay and exit all land here, and Take
    // does not empty it.
    std::vector<engine::Collision2D> collisions;
    void OnTriggerEnter2D(engine::Collider2D* o) override { Note("enter2D", o); }
    void OnTriggerStay2D(engine::Collider2D* o) override { Note("stay2D", o); }
    void OnTriggerExit2D(engine::Collider2D* o) override { Note("exit2D", o); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override { Hit("hit2D", c); }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Hit("rest2D", c); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Hit("part2D", c); }
    void OnTriggerEnter(engine::Collider* o) override { Note("enter", o); }
    void OnTriggerStay(engine::Collider* o) override { Note("stay", o); }
    void OnTriggerExit(engine::Collider* o) override { Note("exit", o); }

private:
    void Note(const char* what, engine::Component* other) {
        Log().push_back(name() + " " + what + " " + other->name());
    }
    void Hit(const char* what, const engine::Collision2D& c) {
        collisions.push_back(c);
        Log().push_back(name() + " " + what + " " + c.gameObject->name);
    }
};

// Messages logged since the last call.
inline std::vector<std::string> Take() {
    auto out = std::move(Log());
    // A moved-from string list has unspecified content, so the clear is what guarantees that the
    // next Take starts empty.
    Log().clear();
    return out;
}

// Compares whole lines: "A enter2D B" is not counted for "B enter2D A".
inline int Count(const std::vector<std::string>& log, const std::string& line) {
    int n = 0;
    for (auto& l : log) n += l == line;
    return n;
}

// One frame of exactly one fixed step.
inline void Step(int n = 1) {
    engine::Engine::RunFrames(n, engine::Time::fixedDeltaTime);
}

inline engine::GameObject* Spawn(const std::string& name, engine::Vector2 at, int layer = 0) {
    auto* go = engine::GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition({at.x, at.y, 0});
    go->AddComponent<Recorder>();
    return go;
}

// A box unless told otherwise; Shape2D<engine::CircleCollider2D>(go, false) adds a solid circle.
template <class C = engine::BoxCollider2D>
C* Shape2D(engine::GameObject* go, bool trigger) {
    auto* c = go->AddComponent<C>();
    c->isTrigger = trigger;
    return c;
}

inline engine::Rigidbody2D* Body(engine::GameObject* go, engine::RigidbodyType2D type,
                                 float gravityScale = 0) {
    auto* rb = go->AddComponent<engine::Rigidbody2D>();
    rb->bodyType = type;
    rb->gravityScale = gravityScale;
    return rb;
}

class PhysicsTest : public testing::Test {
protected:
    void SetUp() override { Log().clear(); }
    void TearDown() override { Log().clear(); }
};

}  // namespace physics_test
