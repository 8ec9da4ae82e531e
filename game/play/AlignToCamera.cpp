/*
 * Computes a world position that puts the container at a chosen fraction of the camera's view.
 * Align does the whole calculation: it finds the depth, shifts the point by half the anchor's
 * size, converts it to world space, then applies the kept axes and the clamps. Start aligns once
 * and subscribes to AlignManager's signal; after that Update aligns again only when signalled, or
 * every time if Continuous is set.
 */
#include "game/play/AlignToCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/AlignManager.h"

namespace Kestrum::UI {

void AlignToCamera::SetContainer(engine::Transform* container) {
    _container = container;
}

void AlignToCamera::Start() {
    // The callback only sets a flag, so several signals between two Updates cost one alignment.
    // The subscription is kept in a member for as long as the component needs it.
    _cameraChanged = AlignManager::CameraChanged.Attach([this] { _reAlign = true; });
    Align();
}

void AlignToCamera::Update() {
    if (Continuous || _reAlign) {
        _reAlign = false;
        Align();
    }
}

void AlignToCamera::Align() {
    engine::Camera* cam = AlignCamera.Get();
    engine::Transform* container = _container.Get();
    if (!cam || !container) return;

    const engine::Vector3 camPos = cam->transform()->position();
    const engine::Vector3 pos = container->position();
    float z = 0.0f;
    // The viewport conversion below needs a distance from the camera as its z. With DepthAxis Z, a
    // camera at z -10 and a container at z 0 give 10.
    switch (DepthAxis) {
        case DEPTH_AXIS::X:
            z = std::fabs(pos.x - camPos.x);
            break;
        case DEPTH_AXIS::Y:
            z = std::fabs(pos.y - camPos.y);
            break;
        case DEPTH_AXIS::Z:
            z = std::fabs(pos.z - camPos.z);
            break;
    }
    float x = ScreenXPercentage;
    float y = ScreenYPercentage;

    float w = 0.0f, h = 0.0f;
    // Measures the anchor sprite in screen fractions by projecting two opposite corners of its
    // bounds. Without an anchor both sizes stay 0, and LEFT, RIGHT, TOP and BOTTOM then act like
    // CENTER.
    if (engine::SpriteRenderer* anchor = AlignmentAnchor.Get()) {
        const engine::Bounds b = anchor->bounds();
        const engine::Vector3 lo = cam->WorldToViewportPoint(b.min());
        const engine::Vector3 hi = cam->WorldToViewportPoint(b.max());
        w = std::fabs(hi.x - lo.x);
        h = std::fabs(hi.y - lo.y);
    }
    // Moves the centre inwards so that the edge lands on the requested place. With LEFT, x 0 and a
    // width of 0.2, the centre goes to 0.1 and the left edge to 0. Viewport y grows upwards, so
    // TOP subtracts.
    if (HorizontalAlignment == ALIGN_HORIZONTAL::LEFT) x += w / 2;
    if (HorizontalAlignment == ALIGN_HORIZONTAL::RIGHT) x -= w / 2;
    if (VerticalAlignment == ALIGN_VERTICAL::TOP) y -= h / 2;
    if (VerticalAlignment == ALIGN_VERTICAL::BOTTOM) y += h / 2;
    _viewPortPos = {x, y, z};

    engine::Vector3 p = cam->ViewportToWorldPoint(_viewPortPos);
    // NONE keeps the container's present world coordinate on that axis. This has to follow the
    // conversion, which yields all three coordinates together.
    if (HorizontalAlignment == ALIGN_HORIZONTAL::NONE) p.x = pos.x;
    if (VerticalAlignment == ALIGN_VERTICAL::NONE) p.y = pos.y;
    // The limits are world coordinates and come last, so they also hold for a coordinate kept by
    // NONE. The z parts of the two clamp vectors are not used.
    if (_clampX) {
        if (p.x < _minClamp.x)
            p.x = _minClamp.x;
        else if (p.x > _maxClamp.x)
            p.x = _maxClamp.x;
    }
    if (_clampY) {
        if (p.y < _minClamp.y)
            p.y = _minClamp.y;
        else if (p.y > _maxClamp.y)
            p.y = _maxClamp.y;
    }
    container->SetPosition(p);
}

HT_ENUM(AlignToCamera::ALIGN_HORIZONTAL, {"LEFT", AlignToCamera::ALIGN_HORIZONTAL::LEFT},
        {"RIGHT", AlignToCamera::ALIGN_HORIZONTAL::RIGHT},
        {"CENTER", AlignToCamera::ALIGN_HORIZONTAL::CENTER}, {"NONE", AlignToCamera::ALIGN_HORIZONTAL::NONE});
HT_ENUM(AlignToCamera::ALIGN_VERTICAL, {"TOP", AlignToCamera::ALIGN_VERTICAL::TOP},
        {"BOTTOM", AlignToCamera::ALIGN_VERTICAL::BOTTOM}, {"CENTER", AlignToCamera::ALIGN_VERTICAL::CENTER},
        {"NONE", AlignToCamera::ALIGN_VERTICAL::NONE});
HT_ENUM(AlignToCamera::DEPTH_AXIS, {"X", AlignToCamera::DEPTH_AXIS::X}, {"Y", AlignToCamera::DEPTH_AXIS::Y},
        {"Z", AlignToCamera::DEPTH_AXIS::Z});

HT_COMPONENT(AlignToCamera) {
    t.Field("AlignCamera", &AlignToCamera::AlignCamera)
        .Field("_container", &AlignToCamera::_container)
        .Field("_clampX", &AlignToCamera::_clampX)
        .Field("_clampY", &AlignToCamera::_clampY)
        .Field("_minClamp", &AlignToCamera::_minClamp)
        .Field("_maxClamp", &AlignToCamera::_maxClamp)
        .Field("ScreenXPercentage", &AlignToCamera::ScreenXPercentage)
        .Field("ScreenYPercentage", &AlignToCamera::ScreenYPercentage)
        .Field("HorizontalAlignment", &AlignToCamera::HorizontalAlignment)
        .Field("VerticalAlignment", &AlignToCamera::VerticalAlignment)
        .Field("AlignmentAnchor", &AlignToCamera::AlignmentAnchor)
        .Field("Continuous", &AlignToCamera::Continuous)
        .Field("DepthAxis", &AlignToCamera::DepthAxis);
}

}  // namespace Kestrum::UI
