#pragma once
// Sandbox helper: swings its object around where it started and spins it, so the sandbox
// scene shows moving, rotating sprites without any game code.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SandboxMover final : public Component {
public:
    Vector3 Amplitude{1, 0, 0};  // world units either side of the start
    float Period = 2.0f;         // seconds per swing
    float SpinSpeed = 0.0f;      // degrees per second about z

    void Start() override;
    void Update() override;

private:
    Vector3 _start;
};

}  // namespace engine
