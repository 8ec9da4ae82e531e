#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/animation/AnimationId.h"

namespace engine {
class Sprite;
}

namespace Kestrum::Animation {

// One flip-book animation: the component of an animation template under "Animations/".
class SpriteAnimation : public engine::Component {
public:
    ANIMATION_ID ID = ANIMATION_ID::NONE;
    std::vector<std::shared_ptr<engine::Sprite>> Frames;
    std::vector<float> Duration;  // seconds each frame is shown, parallel to Frames
    bool Loop = false;
    int EventFrame = -1;  // the frame at which the owner acts; -1 for none

    bool Valid() const { return Frames.size() == Duration.size(); }
};

}  // namespace Kestrum::Animation
