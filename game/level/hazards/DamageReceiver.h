#pragma once
// Data holder: the health a template part starts with.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class DamageReceiver : public engine::Component {
    HT_REFLECT(DamageReceiver);

public:
    int Health = 0;
};
