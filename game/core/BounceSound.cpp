#include "game/core/BounceSound.h"

#include "engine/Registry.h"

HT_COMPONENT(BounceSound) {}
