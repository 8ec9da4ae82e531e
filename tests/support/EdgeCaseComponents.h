#pragma once
// Small components the edge-case tests of the object model and the content readers share.
// Registered once, in EdgeCaseComponents.cpp (the support library is linked whole).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace testsupport {

// Leaves debris behind when destroyed (an explosion, a dropped coin); `chain` more generations.
class RbDebris : public engine::Component {
public:
    int chain = 0;
    void OnDestroy() override;
};

enum class RbMood { CALM = 0, ANGRY = 3 };

// One field of each kind the readers must get exactly right.
class RbFields : public engine::Component {
public:
    uint64_t big = 0;
    int64_t wide = 0;
    float speed = 0;
    RbMood mood = RbMood::CALM;
    std::vector<int> list;
    std::vector<engine::Ref<engine::Transform>> links;
};

}  // namespace testsupport
