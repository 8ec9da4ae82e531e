#pragma once
// The component at an on-screen counter that thrown rewards fly to. Takes requests in world
// coordinates, converts each start point from the world camera's view to the display camera's
// space (the point on the screen where the source is seen), and spawns the flying objects one
// per frame step at least _throwDelay apart, on level time. Requests made before the cameras
// and target are set wait until they are.
#include <memory>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Camera;
class Prefab;
class Transform;
}  // namespace engine

class ObjectCatcher : public engine::Component {
    HT_REFLECT(ObjectCatcher);

public:
    enum class STATE { LIMBO = 0, INITIALIZING = 1, READY = 2 };

    // The counter objects fly to, what flies (a ThrowObject on its root), and the two cameras.
    engine::Ref<engine::Transform> Target;
    std::shared_ptr<engine::Prefab> Template;
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::Camera> WorldCamera;
    // Sound clip played for every object thrown; -1 = none.
    int SoundEffect = -1;

    // Raised once per object that reaches the target.
    engine::Callback<> OnArrived;

    // Appends `amount` copies of the world point pos to the requests.
    void ThrowObject(int amount, const engine::Vector3& pos);

    STATE State() const { return _state; }
    size_t PendingThrows() const { return _trhowRequests.size(); }

    void Update() override;

protected:
    // A request whose object could not be made (no template, no ThrowObject on it).
    virtual void OnSpawnFailed() {}

private:
    void Spawn(const engine::Vector3& worldPoint);

    float _cameraDistance = 0.0f;
    STATE _state = STATE::LIMBO;
    std::vector<engine::Vector3> _trhowRequests;
    float _timeForNextThrow = 0.0f;
    float _throwDelay = 0.1f;
};
