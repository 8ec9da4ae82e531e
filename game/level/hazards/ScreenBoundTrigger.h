#pragma once
// Data holder: marks a trigger at the screen's edge; ExitFirst tells which side is left first.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class ScreenBoundTrigger : public engine::Component {
    HT_REFLECT(ScreenBoundTrigger);

public:
    bool ExitFirst = false;
};
