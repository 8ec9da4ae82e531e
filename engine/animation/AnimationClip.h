#pragma once
// A keyframe clip: tracks that move objects below the animated root (position, rotation,
// scale, active flag, sprite) and events that call a method by name at a time of the clip.
// Loaded from "<path>.anim.json"; the Animator and the legacy Animation both play clips.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"

namespace engine {

class GameObject;
class Sprite;

enum class AnimationProperty { POSITION, ROTATION, SCALE, ACTIVE, SPRITE };

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string argument;  // handed to the method (methods taking int/float parse it)
};

struct AnimationTrack {
    std::string path;  // object path below the animated root, "" = the root itself
    AnimationProperty property = AnimationProperty::POSITION;
    std::vector<float> times;  // ascending, one per key
    // One of these holds the key values, by property: position/scale/rotation (local, the
    // rotation as Euler degrees so that a turn past 360 keeps its direction), the active flag,
    // or the sprite reference ("<sheet>:<frame>") with the loaded sprite beside it.
    std::vector<Vector3> vectors;
    std::vector<uint8_t> flags;
    std::vector<std::string> spritePaths;
    std::vector<std::shared_ptr<Sprite>> sprites;

    bool IsStepped() const {
        return property == AnimationProperty::ACTIVE || property == AnimationProperty::SPRITE;
    }
};

class AnimationClip final : public Asset {
public:
    float length = 0;   // seconds; at least the last key or event time
    bool loop = false;  // wraps around, otherwise holds the last frame
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // ascending by time; equal times keep file order

    // The last segment of the resource path ("Animations/Door/Open" -> "Open").
    std::string name() const;

    // Clip time for a play time: wrapped for looping clips, clamped to [0, length] otherwise.
    double LocalTime(double playTime) const;

    // Applies every track at clip time `t` (already local) to the objects below `root`.
    // Tracks whose object is missing are skipped.
    void Sample(GameObject* root, double t) const;

    // Index of the key at or before `t` and the blend towards the next one.
    static void FindKey(const std::vector<float>& times, double t, size_t& index, float& blend);
    // The sprite behind a sprite key, or why not.
    static Result<std::shared_ptr<Sprite>> LoadSprite(const std::string& reference);

private:
    static void SampleSprite(GameObject* target, const AnimationTrack& track, size_t key);
};

}  // namespace engine
