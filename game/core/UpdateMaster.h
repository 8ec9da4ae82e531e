#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/IUpdateSlave.h"

namespace Kestrum::Core {

// Forwards the frame step and the physics step to registered slaves, slot by slot.
class UpdateMaster : public engine::Component {
public:
    // Stores the slave in the first empty slot (growing by 100 slots when full); keep the index for Delete.
    int Add(IUpdateSlave* slave);
    // Empties the slot; an index outside the array, or a call before any Add, does nothing.
    void Delete(int index);

    // Slots in the array (0 before the first Add).
    int Capacity() const { return static_cast<int>(_slaves.size()); }

    void Update() override;
    void FixedUpdate() override;

private:
    struct Slot {
        IUpdateSlave* slave = nullptr;
        // Set when the slave is an engine object: a slave destroyed without Delete is skipped, never called.
        std::shared_ptr<engine::detail::Life> life;
        bool Live() const { return slave && (!life || life->alive); }
    };
    static constexpr int _growSize = 100;

    void Resize();
    template <class Fn>
    void Walk(Fn fn);

    std::vector<Slot> _slaves;
    bool _hasArray = false;
};

}  // namespace Kestrum::Core
