#pragma once

#include "engine/core/Component.h"

// Attached to some bouncing objects; it has no behaviour.
class BounceSound : public engine::Component {};
