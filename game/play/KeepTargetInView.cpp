/*
 * Moves the rig towards a wanted height, one physics step at a time. FixedUpdate measures the gap
 * between the aimed height and the rig, lets a small state machine choose between resting and
 * following, and hands the gap to Move, which applies _minY and _maxY. Those borders keep their
 * stored values until RecalculateVerticalBorders runs with the camera and both markers present.
 */
#include "game/play/KeepTargetInView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void KeepTargetInView::SetTarget(engine::Transform* target) {
    _target = target;
}

void KeepTargetInView::RecalculateVerticalBorders() {
    engine::Camera* cam = _camera.Get();
    engine::Transform* top = _top.Get();
    engine::Transform* bottom = _bottom.Get();
    if (!cam || !top || !bottom) return;
    // The top edge of the view in world space, which equals half the view height only while an
    // upright camera is centred on y 0. With h 5, top 9 and bottom -6 the range is -1 to 4.
    const float h = cam->ViewportToWorldPoint(engine::Vector3{0.0f, 1.0f, 10.0f}).y;
    _maxY = top->position().y - h;
    _minY = h + bottom->position().y;
}

float KeepTargetInView::AimedHeight() {
    // The aimed point is the target shifted by _offsetX; only its height matters.
    if (engine::Transform* t = _target.Get())
        _targetPos = t->position() + engine::Vector3{_offsetX, 0.0f, 0.0f};
    else
        _targetPos = _noTargetTargetPos;
    return _targetPos.y;
}

// The step scales with the gap, so the rig slows as it closes in: gap 2, speed 1 and a 0.02 s step
// give 0.04.
void KeepTargetInView::Move(float d, bool up) {
    const float step = std::fabs(d) * _speed * engine::Time::fixedDeltaTime;
    const float y = transform()->position().y;
    // A step that would cross the border is not taken at all.
    if (up && y + step < _maxY) transform()->Translate(engine::Vector3{0.0f, step, 0.0f});
    if (!up && y - step > _minY) transform()->Translate(engine::Vector3{0.0f, -step, 0.0f});
}

void KeepTargetInView::FixedUpdate() {
    const float d = AimedHeight() - transform()->position().y;
    switch (_state) {
        case STATE::LIMBO:
            _state = STATE::IDLE;
            break;
        case STATE::IDLE:
            // _lag only delays the start. With _lag 0.5 a gap of 0.6 begins an upward run, which
            // goes on at 0.1 and ends once the gap turns negative.
            if (d > _lag)
                _state = STATE::TRACKING_UP;
            else if (d < -_lag)
                _state = STATE::TRACKING_DOWN;
            break;
        case STATE::TRACKING_UP:
            if (d < 0)
                _state = STATE::IDLE;
            else
                Move(d, true);
            break;
        case STATE::TRACKING_DOWN:
            if (d > 0)
                _state = STATE::IDLE;
            else
                Move(d, false);
            break;
    }
}

HT_ENUM(KeepTargetInView::STATE, {"LIMBO", KeepTargetInView::STATE::LIMBO},
        {"IDLE", KeepTargetInView::STATE::IDLE}, {"TRACKING_UP", KeepTargetInView::STATE::TRACKING_UP},
        {"TRACKING_DOWN", KeepTargetInView::STATE::TRACKING_DOWN});

HT_COMPONENT(KeepTargetInView) {
    t.Field("_camera", &KeepTargetInView::_camera)
        .Field("_noTargetTargetPos", &KeepTargetInView::_noTargetTargetPos)
        .Field("_top", &KeepTargetInView::_top)
        .Field("_bottom", &KeepTargetInView::_bottom)
        .Field("_maxY", &KeepTargetInView::_maxY)
        .Field("_minY", &KeepTargetInView::_minY)
        .Field("_lag", &KeepTargetInView::_lag)
        .Field("_speed", &KeepTargetInView::_speed)
        .Field("_offsetX", &KeepTargetInView::_offsetX);
}
