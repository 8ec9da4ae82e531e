/*
 * Answers each request with a failed result whose text names what was asked for, such as "new Foo"
 * or "Foo.bar". Arguments are ignored and no state is kept.
 */
#include "engine/native/DesktopNativeBridge.h"

namespace engine {

NativeResult DesktopNativeBridge::CreateObject(const std::string& className, const NativeArgs&) {
    return NativeResult::Unavailable("new " + className);
}

NativeResult DesktopNativeBridge::CallStatic(const std::string& className, const std::string& method,
                                             const NativeArgs&) {
    return NativeResult::Unavailable(className + "." + method);
}

// Only the class name of the handle is used; its id is not checked.
NativeResult DesktopNativeBridge::Call(const NativeObject& target, const std::string& method,
                                       const NativeArgs&) {
    return NativeResult::Unavailable(target.className + "." + method);
}

NativeResult DesktopNativeBridge::GetStatic(const std::string& className, const std::string& field) {
    return NativeResult::Unavailable(className + "." + field);
}

// The handler is dropped on return, so it is never called.
NativeResult DesktopNativeBridge::CreateProxy(const std::string& interfaceName, const Object*,
                                              NativeProxyHandler) {
    return NativeResult::Unavailable("proxy of " + interfaceName);
}

}  // namespace engine
