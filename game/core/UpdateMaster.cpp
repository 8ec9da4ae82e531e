/*
 * Keeps registered slaves in an array of slots and passes Update and FixedUpdate on to the live
 * ones in index order. The index returned by Add stays good until Delete, as the array only grows
 * and emptied slots are reused in place.
 */
#include "game/core/UpdateMaster.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Registry.h"

namespace Kestrum::Core {

void UpdateMaster::Resize() {
    _slaves.resize(_slaves.size() + _growSize);
    _hasArray = true;
    engine::Debug::Log("Resize:" + std::to_string(_slaves.size()));
}

int UpdateMaster::Add(IUpdateSlave* slave) {
    if (!_hasArray) Resize();
    int index = -1;
    for (size_t i = 0; i < _slaves.size(); ++i) {
        // Tests the pointer, not Live(): a dead slave's slot stays taken, so a late Delete by its
        // owner cannot empty someone else's slot.
        if (!_slaves[i].slave) {
            index = static_cast<int>(i);
            break;
        }
    }
    if (index < 0) {
        index = static_cast<int>(_slaves.size());
        Resize();
    }
    Slot& s = _slaves[static_cast<size_t>(index)];
    s.slave = slave;
    s.life.reset();
    if (auto* obj = dynamic_cast<engine::Object*>(slave)) s.life = obj->LifeToken();
    return index;
}

void UpdateMaster::Delete(int index) {
    if (!_hasArray || index < 0 || index >= static_cast<int>(_slaves.size())) return;
    _slaves[static_cast<size_t>(index)] = Slot{};
}

template <class Fn>
void UpdateMaster::Walk(Fn fn) {
    if (!_hasArray) return;
    // The size is read afresh for every slot: a slave added from inside a call, further on, runs in this
    // pass.
    for (size_t i = 0; i < _slaves.size(); ++i) {
        if (!_slaves[i].Live()) continue;
        // The pointer is passed by value, since an Add inside the call may reallocate the array.
        fn(_slaves[i].slave);
    }
}

void UpdateMaster::Update() {
    Walk([](IUpdateSlave* s) { s->SlaveUpdate(); });
}

void UpdateMaster::FixedUpdate() {
    Walk([](IUpdateSlave* s) { s->SlaveFixedUpdate(); });
}

HT_COMPONENT(UpdateMaster) {}

}  // namespace Kestrum::Core
