/*
 * Turns the mouse button and touches into enter, down, up and exit calls on the components of
 * objects hit by a camera ray. Once a frame the phase runs Pass, which feeds each reported pointer
 * to Update; that casts the ray and hands the change to MoveTo or Release, and both deliver
 * through Send. The pointer list is the state kept between frames, and entries are erased only
 * after the whole pass. Handlers may destroy objects at any step, so objects are held through Ref
 * and looked up again before use.
 */
#include "engine/input/PointerEvents.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/Camera.h"

namespace engine {

namespace {

struct Pointer {
    // -1 is also the id Pass gives the mouse, so a finger must not use it.
    int id = -1;
    Ref<GameObject> hover;
    // Fixed at the press, while hover follows the pointer; the two differ once it slides onto
    // something else.
    Ref<GameObject> pressed;
    // Last point hit on a volume. It survives a miss, so an exit into empty space still carries a
    // usable position.
    Vector3 lastWorld;
    bool seen = false;  // reported this frame
    bool done = false;  // released this frame
};

std::vector<Pointer>& Pointers() {
    static auto* p = new std::vector<Pointer>();
    return *p;
}

struct Hit {
    GameObject* object = nullptr;
    Vector3 point;
};

// Walks the camera list from its end. A camera whose viewport holds the point but whose ray hits
// nothing doesn't block the ones before it; if none hits, the object stays null.
Hit Cast(const Vector2& screen) {
    std::vector<Camera*> cameras = Camera::allCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        Camera* cam = *it;
        if (!cam->pixelRect().Contains(screen)) continue;
        RaycastHit h;
        if (Physics::Raycast(cam->ScreenPointToRay({screen.x, screen.y, 0}), h,
                             std::numeric_limits<float>::infinity(), cam->cullingMask) &&
            h.collider)
            return {h.collider->gameObject(), h.point};
    }
    return {};
}

enum class Kind { ENTER, DOWN, UP, EXIT };

void Send(GameObject* go, Kind kind, const PointerEvent& e) {
    if (!go || go->IsDestroying()) return;
    // Handlers may add, remove or destroy components: work from weak handles.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components()) targets.emplace_back(c.get());
    for (auto& r : targets) {
        Component* c = r.Get();
        // Checked just before each call, because an earlier handler in this loop may have disabled
        // or destroyed this component.
        if (!c || !c->isActiveAndEnabled() || c->IsDestroying()) continue;
        switch (kind) {
            case Kind::ENTER:
                c->OnPointerEnter(e);
                break;
            case Kind::DOWN:
                c->OnPointerDown(e);
                break;
            case Kind::UP:
                c->OnPointerUp(e);
                break;
            case Kind::EXIT:
                c->OnPointerExit(e);
                break;
        }
    }
}

PointerEvent Event(const Pointer& p, const Vector2& screen) {
    return {p.id, screen, p.lastWorld};
}

// Sliding from A to B sends A its exit and then B its enter, both with the point on B, since
// lastWorld is updated first. Staying on the same object sends nothing.
void MoveTo(Pointer& p, const Hit& hit, const Vector2& screen) {
    if (hit.object) p.lastWorld = hit.point;
    GameObject* old = p.hover.Get();
    if (old == hit.object) return;
    Ref<GameObject> next = hit.object;  // an exit handler may destroy it
    // Stored before any handler runs, so hover already names the new object during the exit call.
    p.hover = next;
    if (old) Send(old, Kind::EXIT, Event(p, screen));
    if (GameObject* go = next.Get()) Send(go, Kind::ENTER, Event(p, screen));
}

// Pressed on A and released over B: A gets the up, then B gets the exit.
void Release(Pointer& p, const Vector2& screen) {
    if (GameObject* pressed = p.pressed.Get()) Send(pressed, Kind::UP, Event(p, screen));
    p.pressed = nullptr;
    if (GameObject* old = p.hover.Get()) {
        p.hover = nullptr;
        Send(old, Kind::EXIT, Event(p, screen));
    }
}

Pointer* Find(int id) {
    for (auto& p : Pointers())
        if (p.id == id) return &p;
    return nullptr;
}

// One pointer's frame: pressed this frame, held, or released this frame.
void Update(int id, const Vector2& screen, bool began, bool ended) {
    Pointer* p = Find(id);
    if (began && !p) {
        p = &Pointers().emplace_back();
        p->id = id;
        Hit hit = Cast(screen);
        p->seen = true;
        // The enter handler may destroy the object; the down is then skipped.
        Ref<GameObject> target = hit.object;
        MoveTo(*p, hit, screen);
        p->pressed = target;
        if (GameObject* go = target.Get()) Send(go, Kind::DOWN, Event(*p, screen));
        return;
    }
    if (!p) return;  // a pointer pressed before the state was last reset
    p->seen = true;
    Hit hit = Cast(screen);
    if (hit.object) p->lastWorld = hit.point;
    // No MoveTo on release: an object first reached in this very frame gets neither enter nor
    // exit, and the exit goes to the one hovered before.
    if (ended) {
        Release(*p, screen);
        p->done = true;
    } else {
        MoveTo(*p, hit, screen);
    }
}

void Pass() {
    for (auto& p : Pointers()) p.seen = false;

    // The mouse, unless the window system made its press up from a touch (the touch reports).
    Vector3 m = Input::mousePosition();
    Vector2 mouse{m.x, m.y};
    // A press made up from a touch creates no pointer -1, so its later held and up frames find
    // nothing in Update and do nothing.
    if (Input::GetMouseButtonDown(0) && !Input::mouseFromTouch())
        Update(-1, mouse, true, false);
    else if (Input::GetMouseButtonUp(0))
        Update(-1, mouse, false, true);
    else if (Input::GetMouseButton(0))
        Update(-1, mouse, false, false);

    for (int i = 0; i < Input::touchCount(); ++i) {
        TouchPoint t = Input::GetTouch(i);
        bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        Update(t.fingerId, t.position, t.phase == TouchPhase::Began, ended);
    }

    // A pointer that vanished without a release (its input was reset) leaves like a released one.
    auto& all = Pointers();
    // Pointers released normally were marked seen, so they don't get a second up here.
    for (auto& p : all)
        if (!p.seen) Release(p, {});
    std::erase_if(all, [](const Pointer& p) { return !p.seen || p.done; });
}

// Runs right after input, so a press is delivered in the frame it is seen.
class PointerPhase final : public EngineSystem {
public:
    const char* Name() const override { return "pointer events"; }
    void BeginFrame() override { Pass(); }
    void Reset() override { Pointers().clear(); }
};

}  // namespace

EngineSystem& PointerEventsSystem() {
    static PointerPhase system;
    return system;
}

}  // namespace engine
