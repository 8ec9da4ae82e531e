/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * The enable, disable and destructor hooks maintain the list that main and allCameras read. A
 * world point passes through camera space, then normalized coordinates of -1..1, then the 0..1
 * viewport, then pixels inside pixelRect; the inverse methods walk the same steps back. The z of a
 * point carries its camera-space depth unchanged through the chain, which is what makes the way
 * back possible.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Screen.h"

namespace engine {

HT_ENUM(CameraClearFlags, {"Skybox", CameraClearFlags::Skybox}, {"SolidColor", CameraClearFlags::SolidColor},
        {"Depth", CameraClearFlags::Depth}, {"Nothing", CameraClearFlags::Nothing});

HT_COMPONENT(Camera) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("rect", &Camera::rect)
        .Field("MirrorX", &Camera::MirrorX);
}

namespace {
// Enabled cameras in the order they were enabled.
std::vector<Camera*>& Enabled() {
    // Never deleted, so a camera destroyed during program exit still finds a live list.
    static auto* v = new std::vector<Camera*>();
    return *v;
}
// Does nothing for a camera that is not listed, so a disable followed by destruction is fine.
void Forget(Camera* c) {
    auto& v = Enabled();
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}
}  // namespace

// Removing first prevents a double entry; enabling again moves the camera to the end of the order.
void Camera::OnEnable() {
    Forget(this);
    Enabled().push_back(this);
}
void Camera::OnDisable() {
    Forget(this);
}
// Keeps a dangling pointer out of the list when no disable came first.
Camera::~Camera() {
    Forget(this);
}

// The first active camera tagged MainCamera wins; failing that, the active one enabled earliest,
// or null when there is none.
Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Enabled()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled()) out.push_back(c);
    // Lower depth comes first; the stable sort keeps enable order among equal depths.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    // Rounds edges rather than sizes, so neighbouring views meet without a gap or overlap: on a
    // 101-pixel width, two halves become 0..51 and 51..101.
    float px = std::round(x0 * w), py = std::round(y0 * h);
    return {px, py, std::max(0.0f, std::round(x1 * w) - px), std::max(0.0f, std::round(y1 * h) - py)};
}

int Camera::pixelWidth() const {
    return static_cast<int>(pixelRect().width);
}
int Camera::pixelHeight() const {
    return static_cast<int>(pixelRect().height);
}

// An empty view reports 1, which keeps the divisions by aspect finite.
float Camera::aspect() const {
    Rect r = pixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0f;
}

// Uses position and rotation only; the transform's scale plays no part.
Vector3 Camera::WorldToCameraPoint(const Vector3& world) const {
    Transform* t = transform();
    return Quaternion::Inverse(t->rotation()) * (world - t->position());
}

Vector3 Camera::CameraToWorldPoint(const Vector3& local) const {
    Transform* t = transform();
    return t->position() + t->rotation() * local;
}

Vector2 Camera::CameraToNdc(const Vector3& c) const {
    float a = aspect();
    Vector2 n;
    if (orthographic) {
        // orthographicSize is half the visible height. With size 5 and aspect 2, the point (5,
        // 2.5) maps to (0.5, 0.5).
        float halfH = orthographicSize != 0.0f ? orthographicSize : 1e-6f;
        n = {c.x / (halfH * a), c.y / halfH};
    } else {
        float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
        // Keeps the divisor away from zero without changing its sign, so a point behind the camera
        // comes out flipped in x and y.
        float z = std::fabs(c.z) > 1e-6f ? c.z : (c.z < 0 ? -1e-6f : 1e-6f);
        n = {c.x / (z * t * a), c.y / (z * t)};
    }
    if (MirrorX) n.x = -n.x;
    return n;
}

// Undoes the mirroring first, as CameraToNdc applies it last. In perspective, x and y scale with
// z, so at z = 0 every point collapses onto the camera position.
Vector3 Camera::NdcToCamera(float nx, float ny, float z) const {
    if (MirrorX) nx = -nx;
    float a = aspect();
    if (orthographic) return {nx * orthographicSize * a, ny * orthographicSize, z};
    float t = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {nx * z * t * a, ny * z * t, z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    Vector3 c = WorldToCameraPoint(world);
    Vector2 n = CameraToNdc(c);
    return {(n.x + 1.0f) * 0.5f, (n.y + 1.0f) * 0.5f, c.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    return CameraToWorldPoint(NdcToCamera(v.x * 2.0f - 1.0f, v.y * 2.0f - 1.0f, v.z));
}

// With a 400-pixel-wide view starting at x = 400, viewport x 0.5 gives 400 + 0.5 * 400 = 600.
Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    Rect r = pixelRect();
    // An empty view yields 0 instead of dividing by zero.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// Starts on the near plane and ignores v.z. Orthographic rays all run parallel to the view axis;
// perspective rays point from the camera through the origin, so nearClipPlane must not be 0 there.
Ray Camera::ViewportPointToRay(const Vector3& v) const {
    Ray ray;
    ray.origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    if (orthographic)
        ray.direction = (transform()->rotation() * Vector3::forward()).normalized();
    else
        ray.direction = (ray.origin - transform()->position()).normalized();
    return ray;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
