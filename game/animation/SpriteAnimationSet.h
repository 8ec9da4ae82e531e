#pragma once

#include <string>
#include <vector>

#include "game/animation/AnimationId.h"

namespace Kestrum::Animation {

// A list of identifiers with the template path each should load from instead of its default.
struct SpriteAnimationSet {
    SpriteAnimationSet() = default;
    SpriteAnimationSet(const std::vector<ANIMATION_ID>& animations,
                       const std::vector<std::string>& templateStrings)
        : Animations(animations), TemplateStrings(templateStrings) {}

    std::vector<ANIMATION_ID> Animations;
    std::vector<std::string> TemplateStrings;
};

}  // namespace Kestrum::Animation
