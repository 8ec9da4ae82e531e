/*
 * Queues throw requests and turns them into flying objects one at a time. Update walks a small
 * state machine: it waits for both cameras and the target, measures the camera distance once, then
 * serves the queue in order of arrival. Spawn does the conversion between cameras, creates the
 * object and links its arrival to this catcher's OnArrived.
 */
#include "game/play/ObjectCatcher.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/core/SoundManager.h"
#include "game/play/ThrowObject.h"

// An amount of zero or less adds nothing. The method has the same name as the flying component's
// class, so the code here writes ::ThrowObject for the type.
void ObjectCatcher::ThrowObject(int amount, const engine::Vector3& pos) {
    for (int i = 0; i < amount; ++i) _trhowRequests.push_back(pos);
}

void ObjectCatcher::Update() {
    switch (_state) {
        case STATE::LIMBO:
            if (UICamera && WorldCamera && Target) _state = STATE::INITIALIZING;
            break;
        case STATE::INITIALIZING:
            if (!UICamera || !Target) {
                _state = STATE::LIMBO;  // gone since the last step: wait for them again
                break;
            }
            // Signed here; Spawn takes the absolute value, so either side of the target works.
            _cameraDistance = UICamera->transform()->position().z - Target->position().z;
            _timeForNextThrow = engine::Time::timeSinceLevelLoad;
            _state = STATE::READY;
            break;
        case STATE::READY:
            if (!_trhowRequests.empty() && engine::Time::timeSinceLevelLoad >= _timeForNextThrow) {
                if (SoundEffect != -1) Kestrum::Core::SoundManager::PlaySound(SoundEffect, false);
                // Copied, because the erase destroys the queued element. The request is removed
                // before Spawn, so one that fails is dropped and cannot block those behind it.
                const engine::Vector3 point = _trhowRequests.front();
                _trhowRequests.erase(_trhowRequests.begin());
                Spawn(point);
                // Counted from this throw, not from the planned time, so a long frame does not
                // cause a burst afterwards.
                _timeForNextThrow = engine::Time::timeSinceLevelLoad + _throwDelay;
            }
            break;
    }
}

void ObjectCatcher::Spawn(const engine::Vector3& worldPoint) {
    engine::Camera* world = WorldCamera.Get();
    engine::Camera* ui = UICamera.Get();
    engine::Transform* target = Target.Get();
    if (!world || !ui || !target || !Template) {
        OnSpawnFailed();
        return;
    }
    // The point of the display's space that lies on the screen where the source is seen (the
    // world camera may mirror x; its conversion takes care of that).
    const engine::Vector3 screen = world->WorldToScreenPoint(worldPoint);
    const engine::Vector3 start = ui->ScreenToWorldPoint({screen.x, screen.y, std::fabs(_cameraDistance)});
    engine::GameObject* copy = engine::Instantiate(*Template, start, engine::Quaternion::identity());
    if (!copy) {
        OnSpawnFailed();
        return;
    }
    ::ThrowObject* flying = copy->GetComponent<::ThrowObject>();
    if (!flying) {
        // A copy without the component would never move or remove itself.
        engine::Destroy(copy);
        OnSpawnFailed();
        return;
    }
    // The flying object may outlive this catcher; the weak handle keeps a dead one from being called.
    engine::Ref<ObjectCatcher> self(this);
    flying->OnArrived.AttachForever([self] {
        if (ObjectCatcher* c = self.Get()) c->OnArrived.Invoke();
    });
    // The target's position is read once; a counter that moves later does not bend the flight.
    flying->Go(start, target->position());
}

HT_ENUM(ObjectCatcher::STATE, {"LIMBO", ObjectCatcher::STATE::LIMBO},
        {"INITIALIZING", ObjectCatcher::STATE::INITIALIZING}, {"READY", ObjectCatcher::STATE::READY});

HT_COMPONENT(ObjectCatcher) {
    t.Field("Target", &ObjectCatcher::Target)
        .Field("Template", &ObjectCatcher::Template)
        .Field("UICamera", &ObjectCatcher::UICamera)
        .Field("WorldCamera", &ObjectCatcher::WorldCamera)
        .Field("SoundEffect", &ObjectCatcher::SoundEffect)
        .Field("_throwDelay", &ObjectCatcher::_throwDelay);
}
