#pragma once
#include "engine/core/GameObject.h"

// Marks the level scene's constants object; it has no fields or behaviour.
class LevelConstants : public engine::Component {};
