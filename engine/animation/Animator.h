#pragma once
// Runs an AnimatorController on its object: keeps the parameter values, plays the current
// state's clip and takes at most one transition per frame when its conditions hold. Animation
// events call methods registered with t.Method(...) on the components of this object.
//
// Played after Update on scaled time (or unscaled time). Enabling the component starts the
// default state again; parameter values are kept.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipPlayhead.h"
#include "engine/core/Component.h"

namespace engine {

enum class AnimatorUpdateMode { NORMAL, UNSCALED_TIME };

class Animator final : public Component {
public:
    std::shared_ptr<AnimatorController> controller;
    float speed = 1;  // playback speed of every state; below 0 counts as 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::NORMAL;

    // Parameters by name. Unknown names and wrong types are reported once and ignored;
    // getters then answer false / 0.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;  // also tells whether a trigger is set
    void SetTrigger(const std::string& name);     // stays set until a transition uses it
    void ResetTrigger(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // Switches to a state at once, at a normalised time of its clip.
    void Play(const std::string& stateName, float normalizedTime = 0);
    // Empty while there is no controller (or before the first frame).
    std::string currentStateName() const;
    bool IsInState(const std::string& stateName) const {
        return !stateName.empty() && currentStateName() == stateName;
    }
    // Play time of the current state in clip lengths (1.5 = half-way through the second pass).
    float normalizedTime() const;

    // One frame of `dt` seconds (the animation system calls it).
    void Step(double dt);

    void OnEnable() override;

private:
    friend class AnimationSystem;
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    bool Ready();  // (re)binds to the controller; false without one
    int Parameter(const std::string& name, AnimatorParameterType a, AnimatorParameterType b) const;
    void Warn(const std::string& key, const std::string& message) const;
    void Enter(int state, double normalizedStart);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool ExitTimeMet(const AnimatorTransition& t, double prev, double cur, bool fresh) const;

    std::shared_ptr<AnimatorController> _bound;  // the controller the values belong to
    std::vector<Value> _values;
    int _state = -1;
    ClipPlayhead _playhead;
    bool _listed = false;
    mutable std::set<std::string> _warned;
};

}  // namespace engine
