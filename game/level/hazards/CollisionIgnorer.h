#pragma once
// Keeps two volumes of one template from reporting each other (e.g. a pirate's own sword and
// its shield).
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Collider;
}

class CollisionIgnorer : public engine::Component {
    HT_REFLECT(CollisionIgnorer);

public:
    void Awake() override;

private:
    engine::Ref<engine::Collider> _colliderA;
    engine::Ref<engine::Collider> _colliderB;
};
