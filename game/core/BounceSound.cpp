#include "game/core/BounceSound.h"

#include "engine/content/Registry.h"

HT_COMPONENT(BounceSound) {}
