/*
 * Swings an object along a sine around the local position recorded in Start, and optionally spins
 * it about z.
 */
#include "engine/sandbox/SandboxMover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace engine {

HT_COMPONENT(SandboxMover) {
    t.Field("Amplitude", &SandboxMover::Amplitude)
        .Field("Period", &SandboxMover::Period)
        .Field("SpinSpeed", &SandboxMover::SpinSpeed);
}

void SandboxMover::Start() {
    _start = transform()->localPosition();
}

void SandboxMover::Update() {
    // With Period 2, time 0.5 gives a phase of pi/2 and the full Amplitude; a Period of 0 or less
    // holds the object at its start.
    float phase = Period > 0 ? Time::time / Period * 2.0f * Mathf::PI : 0.0f;
    // Set from _start and not added up, so the swing does not drift.
    transform()->SetLocalPosition(_start + Amplitude * std::sin(phase));
    if (SpinSpeed != 0.0f) transform()->Rotate(0, 0, SpinSpeed * Time::deltaTime);
}

}  // namespace engine
