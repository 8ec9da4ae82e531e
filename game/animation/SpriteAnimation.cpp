/*
 * Registers the animation component's fields and the identifier names for reflection. The name
 * lookup and the enum registration both expand the shared table, so a new table row appears in
 * both without an edit to either.
 */
#include "game/animation/SpriteAnimation.h"

#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"

namespace Kestrum::Animation {

// NONE and TOTAL are not table rows and therefore reach the default case. The results are string
// literals, which the caller does not own.
const char* AnimationIdName(ANIMATION_ID id) {
    switch (id) {
#define HT_ANIMATION_NAME(name, path) \
    case ANIMATION_ID::name:          \
        return #name;
        HT_ANIMATION_TABLE(HT_ANIMATION_NAME)
#undef HT_ANIMATION_NAME
        default:
            return "";
    }
}

#define HT_ANIMATION_ENUM_NAME(name, path) {#name, ANIMATION_ID::name},
HT_ENUM(ANIMATION_ID, {"NONE", ANIMATION_ID::NONE},
        HT_ANIMATION_TABLE(HT_ANIMATION_ENUM_NAME){"TOTAL", ANIMATION_ID::TOTAL});
#undef HT_ANIMATION_ENUM_NAME

HT_COMPONENT(SpriteAnimation) {
    t.Field("ID", &SpriteAnimation::ID)
        .Field("Frames", &SpriteAnimation::Frames)
        .Field("Duration", &SpriteAnimation::Duration)
        .Field("Loop", &SpriteAnimation::Loop)
        .Field("EventFrame", &SpriteAnimation::EventFrame);
}

}  // namespace Kestrum::Animation
