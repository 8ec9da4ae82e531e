// The engine's systems, in the order every phase of a frame visits them (see Engine.h for
// the phases). Read it top to bottom: this is the order, and the only place that sets it.
// A system added to the engine is added here; nothing registers itself.
#include <array>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvents.h"
#include "engine/native/NativeBridge.h"
#include "engine/net/Http.h"
#include "engine/net/ReachabilityMonitor.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics3d/TriggerWorld.h"
#include "engine/platform/Platform.h"

namespace engine {

std::span<EngineSystem* const> FrameOrder() {
    static const std::array<EngineSystem*, 12> order = {
        &PlatformEventsSystem(),  // window events, queued for input
        &InputSystem(),           // applies this frame's keys, buttons and touches
        &PointerEventsSystem(),   // enter/down/up/exit on volumes, from this frame's input
        &AudioSystem(),           // voices advance; synced again at frame end
        &NativeBridgeSystem(),    // messages from the native side
        &HttpSystem(),            // finished requests call back
        &ReachabilitySystem(),    // network state, when a check is due
        &PhysicsWorld2D::Get(),   // 2D bodies, after every FixedUpdate pass
        &TriggerWorld::Get(),     // 3D trigger volumes, after the 2D step
        &AnimationSystem::Get(),  // animators and legacy animations, after Update
        &RenderSystem(),          // draws and presents the frame, takes screenshots
        &ContentSystem(),         // the pending scene change; caches emptied on reset
    };
    return order;
}

}  // namespace engine
