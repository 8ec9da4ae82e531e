#pragma once
#include "engine/core/GameObject.h"

// Marks the button the keyboard focus starts on when its menu opens (Resume, Next, Restart,
// a dialog's OK), so Return takes the natural choice and the highlight shows where it is.
class DefaultFocus : public engine::Component {};
