#pragma once

#include <string>
#include <vector>

#include "game/animation/AnimationId.h"

namespace Kestrum::Animation {

// Where each skin keeps its zombie animations: the 34 zombie identifiers and, per skin, the
// template path of each.
class SkinAnimationSets {
public:
    static constexpr int SKIN_COUNT = 8;
    static constexpr int ZOMBIE_ID_COUNT = 34;

    static const std::vector<ANIMATION_ID> _animationID;
    static const std::vector<std::vector<std::string>> _templateStrings;

    // The row of a skin index, or null for an index without a row (a skin number read from
    // stored progress or content may be anything).
    static const std::vector<std::string>* TemplateStrings(int skin);
};

}  // namespace Kestrum::Animation
