/*
 * Places two markers at the world points behind their viewport positions, by default halfway up
 * the left and right edges of the view. Viewport coordinates run from 0 to 1 across the screen,
 * whatever its resolution. Either marker may be absent without affecting the other.
 */
#include "game/play/OrthoBoundsSnapper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void OrthoBoundsSnapper::Update() {
    engine::Camera* cam = _camera.Get();
    // Without a camera there is no screen edge to find.
    if (!cam || cam->aspect() == _lastAspectRatio) return;
    if (auto* l = _left.Get()) l->SetPosition(cam->ViewportToWorldPoint(_leftPos));
    if (auto* r = _right.Get()) r->SetPosition(cam->ViewportToWorldPoint(_rightPos));
}

HT_COMPONENT(OrthoBoundsSnapper) {
    t.Field("_camera", &OrthoBoundsSnapper::_camera)
        .Field("_left", &OrthoBoundsSnapper::_left)
        .Field("_right", &OrthoBoundsSnapper::_right)
        .Field("_lastAspectRatio", &OrthoBoundsSnapper::_lastAspectRatio)
        .Field("_leftPos", &OrthoBoundsSnapper::_leftPos)
        .Field("_rightPos", &OrthoBoundsSnapper::_rightPos);
}
