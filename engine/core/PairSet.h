#pragma once
// Unordered pairs of objects by instance id: the 2D world and the trigger volumes both keep
// the pairs told to ignore each other, and key their contacts the same way.
#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace engine {

// One key per unordered pair: the smaller instance id in the high half.
inline uint64_t PairKey(int idA, int idB) {
    uint32_t lo = static_cast<uint32_t>(std::min(idA, idB)), hi = static_cast<uint32_t>(std::max(idA, idB));
    return (static_cast<uint64_t>(lo) << 32) | hi;
}

class PairSet {
public:
    void Set(int idA, int idB, bool member) {
        if (member)
            _keys.insert(PairKey(idA, idB));
        else
            _keys.erase(PairKey(idA, idB));
    }
    bool Has(int idA, int idB) const { return _keys.count(PairKey(idA, idB)) > 0; }
    // Drops every pair the id is part of, once its object is gone: the set must not grow with
    // every object that ever ignored another.
    void Forget(int id) {
        const uint32_t key = static_cast<uint32_t>(id);
        for (auto it = _keys.begin(); it != _keys.end();) {
            if (static_cast<uint32_t>(*it >> 32) == key || static_cast<uint32_t>(*it) == key)
                it = _keys.erase(it);
            else
                ++it;
        }
    }
    void Clear() { _keys.clear(); }

private:
    std::unordered_set<uint64_t> _keys;
};

}  // namespace engine
