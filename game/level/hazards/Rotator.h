#pragma once
// Spins its object: Speed degrees per second about each of its own axes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

class Rotator : public engine::Component {
    HT_REFLECT(Rotator);

public:
    engine::Vector3 Speed;

    void Update() override;
};
