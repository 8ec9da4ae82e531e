#pragma once
// The state machine an Animator runs: named parameters, states that play a clip, and
// transitions taken when their conditions hold (and, optionally, once an exit time is reached).
// Loaded from "<path>.controller.json" (see AnimatorControllerReader.h for the format).
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Asset.h"

namespace engine {

enum class AnimatorParameterType { BOOL, TRIGGER, INT, FLOAT };

// IF / IF_NOT test a bool or trigger; GREATER / LESS an int or float; EQUALS / NOT_EQUAL an int.
enum class AnimatorConditionMode { IF, IF_NOT, GREATER, LESS, EQUALS, NOT_EQUAL };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::BOOL;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::IF;
    float threshold = 0;
};

struct AnimatorTransition {
    int from = -1;  // state index, -1 = from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;  // may be empty: the state shows nothing
    float speed = 1;
};

class AnimatorController final : public Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // checked in order: any-state ones first
    int defaultState = 0;

    int FindState(const std::string& name) const;
    int FindParameter(const std::string& name) const;
};

}  // namespace engine
