#pragma once

namespace Kestrum::Core {

// Something that UpdateMaster steps along with the frame and the physics step.
class IUpdateSlave {
public:
    virtual ~IUpdateSlave() = default;
    virtual void SlaveUpdate() = 0;
    virtual void SlaveFixedUpdate() = 0;
};

}  // namespace Kestrum::Core
