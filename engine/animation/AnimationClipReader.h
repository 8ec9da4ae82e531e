#pragma once
// Reads keyframe clips from JSON:
//
//   {"length": 1.0, "loop": true,
//    "tracks": [{"path": "Body/Arm", "property": "rotation",
//                "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 90]}]},
//               {"path": "", "property": "active", "keys": [{"time": 0, "value": true}]},
//               {"path": "Body", "property": "sprite", "keys": [{"time": 0, "value":
//               "Sprites/Duck:Walk_0"}]}],
//    "events": [{"time": 0.5, "function": "Pirate1Swim", "argument": ""}]}
//
// Properties: position, rotation (Euler degrees), scale, active, sprite. Vector values have
// three numbers. Key times rise strictly; "length" defaults to the last key or event time.
// Every problem is reported as "<file>: <json path>: <message>", all of them at once.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

class AnimationClipReader {
public:
    // The clip, or null with the problems appended to `errors`. Sprite keys stay unresolved.
    static std::shared_ptr<AnimationClip> Read(std::string_view text, const std::string& file,
                                               std::vector<std::string>& errors);
    // Loads the sprite of every sprite key; false with a problem per key that does not load.
    static bool ResolveSprites(AnimationClip& clip, const std::string& file,
                               std::vector<std::string>& errors);
};

}  // namespace engine
