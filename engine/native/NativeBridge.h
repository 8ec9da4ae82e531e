#pragma once
// The bridge to the phone's native classes: create an object by class name, call static and
// instance methods, read static fields, hand the native side a listener it can call back.
// Answers from the native side come back as messages to a named object, delivered on the main
// thread at the start of a frame: GameObject::Find(name), then its registered method.
//
// The bridge in use is swappable: the desktop one answers every call "unavailable"; tests put
// a RecordingNativeBridge in with Set and drive the phone's code paths through it.
#include <functional>
#include <memory>
#include <string>

#include "engine/native/NativeValue.h"

namespace engine {

class Object;

// Called when the native side calls a method of a listener the game made (main thread).
using NativeProxyHandler = std::function<void(const std::string& method, const NativeArgs& args)>;

class NativeBridge {
public:
    virtual ~NativeBridge() = default;

    // Whether a native side exists at all.
    virtual bool available() const = 0;
    virtual NativeResult CreateObject(const std::string& className, const NativeArgs& args = {}) = 0;
    virtual NativeResult CallStatic(const std::string& className, const std::string& method,
                                    const NativeArgs& args = {}) = 0;
    virtual NativeResult Call(const NativeObject& target, const std::string& method,
                              const NativeArgs& args = {}) = 0;
    virtual NativeResult GetStatic(const std::string& className, const std::string& field) = 0;
    // A native object implementing `interfaceName` whose calls reach `handler` on the main
    // thread, while `owner` (null: no owner) lives and has not been given to Destroy.
    virtual NativeResult CreateProxy(const std::string& interfaceName, const Object* owner,
                                     NativeProxyHandler handler) = 0;

    // The bridge in use; the desktop bridge unless another was set.
    static NativeBridge& Current();
    // Null puts the desktop bridge back.
    static void Set(std::shared_ptr<NativeBridge> bridge);

    // Any thread: queues the message `method(argument)` for the active object named
    // `objectName`, delivered at the start of the next frame.
    static void QueueMessage(const std::string& objectName, const std::string& method,
                             const std::string& argument);
    // Any thread: runs `fn` on the main thread at the start of the next frame.
    static void RunOnMainThread(std::function<void()> fn);

    // Main thread, start of the frame: delivers what was queued before it began.
    static void DeliverQueued();
    // Desktop bridge, empty queue (tests).
    static void Reset();
};

class EngineSystem;
// The bridge's place in the frame order: delivers queued native messages on the main thread.
EngineSystem& NativeBridgeSystem();

}  // namespace engine
