#pragma once
// The weapon marker on a pirate (or one of its children): what its attacks do.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class AttackMode : public engine::Component {
    HT_REFLECT(AttackMode);

public:
    enum class MODE { SWORD = 0, GUN = 1, NONE = 2, CLAW = 3 };

    MODE Mode = MODE::SWORD;
};
