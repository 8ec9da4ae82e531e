#pragma once
// Reads animator controllers from JSON:
//
//   {"parameters": [{"name": "start", "type": "BOOL", "default": false},
//                   {"name": "hit", "type": "TRIGGER"}, {"name": "speed", "type": "FLOAT", "default": 1}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "Animations/Intro/Idle"},
//               {"name": "Run", "clip": "Animations/Intro/Run", "speed": 1.5}, {"name": "Hidden"}],
//    "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "start", "mode": "IF"}]},
//                    {"from": "Run", "to": "Idle", "hasExitTime": true, "exitTime": 1},
//                    {"from": "*", "to": "Hidden", "conditions": [{"parameter": "speed", "mode": "LESS",
//                                                                  "threshold": 0.1}]}]}
//
// "defaultState" defaults to the first state; "from": "*" is any state (never to itself).
// A transition to its own state needs an exit time or a trigger condition.
// A transition needs a condition or an exit time. Switching is immediate (no cross-fade).
// Every problem is reported as "<file>: <json path>: <message>", all of them at once.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Result.h"

namespace engine {

class AnimatorControllerReader {
public:
    // Finds the clip of a state by resource path, or says why it cannot.
    using ClipResolver = std::function<Result<std::shared_ptr<AnimationClip>>(const std::string& path)>;

    static std::shared_ptr<AnimatorController> Read(std::string_view text, const std::string& file,
                                                    const ClipResolver& clips,
                                                    std::vector<std::string>& errors);
};

}  // namespace engine
