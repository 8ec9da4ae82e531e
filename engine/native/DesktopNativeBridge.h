#pragma once
// The desktop has no native side: every call fails with "unavailable" and nothing is created.
#include "engine/native/NativeBridge.h"

namespace engine {

class DesktopNativeBridge final : public NativeBridge {
public:
    bool available() const override { return false; }
    NativeResult CreateObject(const std::string& className, const NativeArgs& args = {}) override;
    NativeResult CallStatic(const std::string& className, const std::string& method,
                            const NativeArgs& args = {}) override;
    NativeResult Call(const NativeObject& target, const std::string& method,
                      const NativeArgs& args = {}) override;
    NativeResult GetStatic(const std::string& className, const std::string& field) override;
    NativeResult CreateProxy(const std::string& interfaceName, const Object* owner,
                             NativeProxyHandler handler) override;
};

}  // namespace engine
