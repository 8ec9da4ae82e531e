#pragma once

#include "game/animation/AnimationTable.h"

namespace Kestrum::Animation {

// The sprite animations of the game, in the order of their default template table.
enum class ANIMATION_ID : int {
    NONE = -1,
#define HT_ANIMATION_ENUM(name, path) name,
    HT_ANIMATION_TABLE(HT_ANIMATION_ENUM)
#undef HT_ANIMATION_ENUM
        TOTAL
};

static_assert(static_cast<int>(ANIMATION_ID::TOTAL) == 83);

// The identifier's name ("ZOMBIE1_1_IDLE"), or "" for a value outside the table.
const char* AnimationIdName(ANIMATION_ID id);
// True for the 83 identifiers 0 to 82.
inline bool IsAnimationId(int value) {
    return value >= 0 && value < static_cast<int>(ANIMATION_ID::TOTAL);
}

}  // namespace Kestrum::Animation
