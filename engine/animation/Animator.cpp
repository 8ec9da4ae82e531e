/*
 * Runs a controller's state machine one frame at a time. Step binds the controller through Ready,
 * enters the default state if none is active, advances the playhead and then takes the first
 * transition whose exit time and conditions are met. The controller field is public and may be
 * swapped at any moment, so _bound remembers which one _values and _state belong to. Setters
 * rebind before they write, while the const getters compare the two and fall back to the
 * controller's defaults.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

HT_ENUM(AnimatorUpdateMode, {"NORMAL", AnimatorUpdateMode::NORMAL},
        {"UNSCALED_TIME", AnimatorUpdateMode::UNSCALED_TIME});

HT_COMPONENT(Animator) {
    t.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("updateMode", &Animator::updateMode);
}

namespace {
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::BOOL:
            return "bool";
        case AnimatorParameterType::TRIGGER:
            return "trigger";
        case AnimatorParameterType::INT:
            return "int";
        case AnimatorParameterType::FLOAT:
            return "float";
    }
    return "?";
}
}  // namespace

// Repeats are recognised by key, not by message. The prefixes keep the kinds apart: "?" for an
// unknown parameter, "!" for a wrong type and "#" for an unknown state, so a state and a parameter
// of the same name can both be reported.
void Animator::Warn(const std::string& key, const std::string& message) const {
    if (_warned.insert(key).second) Debug::LogWarning("Animator on \"" + name() + "\": " + message);
}

bool Animator::Ready() {
    if (!controller) {
        _bound = nullptr;
        _state = -1;
        return false;
    }
    // An unchanged controller keeps its values and state. This is why parameters survive disabling
    // and enabling, where OnEnable resets only the state.
    if (_bound == controller) return true;
    _bound = controller;
    _values.assign(controller->parameters.size(), Value{});
    for (size_t i = 0; i < _values.size(); ++i) {
        const AnimatorParameter& p = controller->parameters[i];
        _values[i] = Value{p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    // With -1 here the next Step enters the new controller's default state; the old index could
    // lie outside its states.
    _state = -1;
    _playhead.Clear();
    return true;
}

// Returns the parameter's index, or -1 after a warning. Two types are accepted so that the bool
// calls also work on triggers; the other callers pass the same type twice. The index belongs to
// controller, which need not be the bound one yet.
int Animator::Parameter(const std::string& name, AnimatorParameterType a, AnimatorParameterType b) const {
    if (!controller) {
        Warn("no controller", "no controller to hold the parameter \"" + name + "\"");
        return -1;
    }
    int i = controller->FindParameter(name);
    if (i < 0) {
        Warn("?" + name, "no parameter \"" + name + "\" in \"" + controller->path + "\"");
        return -1;
    }
    AnimatorParameterType type = controller->parameters[i].type;
    if (type != a && type != b) {
        Warn("!" + name,
             "the parameter \"" + name + "\" is a " + TypeName(type) + " parameter, used as " + TypeName(a));
        return -1;
    }
    return i;
}

void Animator::SetBool(const std::string& n, bool value) {
    int i = Parameter(n, AnimatorParameterType::BOOL, AnimatorParameterType::TRIGGER);
    // Ready must run before _values is indexed: after a swap the vector still has the old
    // controller's size until it rebinds.
    if (i >= 0 && Ready()) _values[i].b = value;
}
bool Animator::GetBool(const std::string& n) const {
    int i = Parameter(n, AnimatorParameterType::BOOL, AnimatorParameterType::TRIGGER);
    if (i < 0) return false;
    // A const getter cannot bind, so before that it answers with the default Ready would store.
    return _bound == controller ? _values[i].b : controller->parameters[i].defaultBool;
}
void Animator::SetTrigger(const std::string& n) {
    int i = Parameter(n, AnimatorParameterType::TRIGGER, AnimatorParameterType::TRIGGER);
    if (i >= 0 && Ready()) _values[i].b = true;
}
void Animator::ResetTrigger(const std::string& n) {
    int i = Parameter(n, AnimatorParameterType::TRIGGER, AnimatorParameterType::TRIGGER);
    if (i >= 0 && Ready()) _values[i].b = false;
}
void Animator::SetInteger(const std::string& n, int value) {
    int i = Parameter(n, AnimatorParameterType::INT, AnimatorParameterType::INT);
    if (i >= 0 && Ready()) _values[i].i = value;
}
int Animator::GetInteger(const std::string& n) const {
    int i = Parameter(n, AnimatorParameterType::INT, AnimatorParameterType::INT);
    if (i < 0) return 0;
    return _bound == controller ? _values[i].i : controller->parameters[i].defaultInt;
}
void Animator::SetFloat(const std::string& n, float value) {
    int i = Parameter(n, AnimatorParameterType::FLOAT, AnimatorParameterType::FLOAT);
    if (i >= 0 && Ready()) _values[i].f = value;
}
float Animator::GetFloat(const std::string& n) const {
    int i = Parameter(n, AnimatorParameterType::FLOAT, AnimatorParameterType::FLOAT);
    if (i < 0) return 0;
    return _bound == controller ? _values[i].f : controller->parameters[i].defaultFloat;
}
bool Animator::HasParameter(const std::string& n) const {
    return controller && controller->FindParameter(n) >= 0;
}

void Animator::Enter(int state, double normalizedStart) {
    _state = state;
    const auto& clip = _bound->states[state].clip;
    // The playhead takes seconds: a start of 0.5 in a 2 s clip begins at 1 s.
    _playhead.Play(clip, clip ? normalizedStart * clip->length : 0);
}

void Animator::Play(const std::string& stateName, float normalizedTime) {
    if (!Ready()) {
        Warn("no controller", "no controller to play \"" + stateName + "\"");
        return;
    }
    int s = _bound->FindState(stateName);
    if (s < 0) {
        Warn("#" + stateName, "no state \"" + stateName + "\" in \"" + _bound->path + "\"");
        return;
    }
    // A state chosen before the first Step stays, because Step enters the default state only while
    // _state is negative. Enabling the component afterwards discards the choice.
    Enter(s, std::max(0.0f, normalizedTime));
}

std::string Animator::currentStateName() const {
    if (!controller || _bound != controller || _state < 0) return {};
    return _bound->states[_state].name;
}

float Animator::normalizedTime() const {
    if (_bound != controller || _state < 0) return 0;
    return static_cast<float>(_playhead.normalizedTime());
}

void Animator::OnEnable() {
    // Coming back on starts from the default state, as a fresh object would.
    _state = -1;
    AnimationSystem::Add(this);
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // An empty list holds, which lets a transition depend on its exit time alone.
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = _values[c.parameter];
        bool isFloat = _bound->parameters[c.parameter].type == AnimatorParameterType::FLOAT;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::IF:
                holds = v.b;
                break;
            case AnimatorConditionMode::IF_NOT:
                holds = !v.b;
                break;
            case AnimatorConditionMode::GREATER:
                holds = isFloat ? v.f > c.threshold : v.i > c.threshold;
                break;
            case AnimatorConditionMode::LESS:
                holds = isFloat ? v.f < c.threshold : v.i < c.threshold;
                break;
            case AnimatorConditionMode::EQUALS:
                // The reader allows this mode only for INT parameters with whole thresholds, so
                // the cast drops no fraction.
                holds = v.i == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NOT_EQUAL:
                holds = v.i != static_cast<int>(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::ExitTimeMet(const AnimatorTransition& t, double prev, double cur, bool fresh) const {
    if (!t.hasExitTime) return true;
    const auto& clip = _bound->states[_state].clip;
    if (!clip || clip->length <= 0) return true;  // nothing to wait for
    double e = t.exitTime;
    // Here the total play time counts: an exit time of 1.5 is met half-way through the second pass
    // and stays met on later frames.
    if (!clip->loop || e >= 1) return cur >= e;
    // A looping state offers the exit once per pass, when its time crosses the exit point.
    double next = std::floor(prev - e) + e;  // the last exit point at or before prev
    // With exit time 0.75, prev 2.5 and cur 2.8, the last point is 1.75, so the next is 2.75 and
    // the exit is met. One frame later prev is 2.8 and the next point is 3.75. A point exactly at
    // prev was already offered by the frame before, unless the playhead is fresh and nothing has
    // tested it yet.
    if (!(fresh && next == prev) && next <= prev) next += 1;
    return next <= cur;
}

void Animator::Step(double dt) {
    if (!Ready()) return;
    if (_state < 0) Enter(_bound->defaultState, 0);
    const AnimatorState& state = _bound->states[_state];
    // Taken before Advance moves the playhead, as ExitTimeMet needs the time at which the frame
    // began.
    double prev = _playhead.normalizedTime();
    bool fresh = _playhead.fresh();
    // Events called from Advance may destroy this component, so the check goes through a Ref
    // instead of a raw this.
    Ref<Animator> self(this);
    auto runs = [self] {
        Animator* a = self.Get();
        return a && !a->IsDestroying() && a->isActiveAndEnabled();
    };
    if (!_playhead.Advance(dt * std::max(0.0f, speed) * state.speed, gameObject(), runs)) return;
    if (_bound != controller || !isActiveAndEnabled()) return;  // changed by an event
    double cur = _playhead.normalizedTime();

    for (const AnimatorTransition& t : _bound->transitions) {
        // A transition with a source applies only in that state. One from any state is skipped
        // when it leads to the current state, which it would otherwise keep restarting.
        if (t.from >= 0 ? t.from != _state : t.to == _state) continue;
        if (!ExitTimeMet(t, prev, cur, fresh) || !ConditionsHold(t)) continue;
        // Only the transition being taken uses up its triggers; others stay set. This comes before
        // the Advance below, so a trigger set by a time-0 event of the new state is not lost.
        for (const AnimatorCondition& c : t.conditions)
            if (_bound->parameters[c.parameter].type == AnimatorParameterType::TRIGGER)
                _values[c.parameter].b = false;
        Enter(t.to, 0);
        // The new state shows its first frame (and calls its time-0 events) this frame.
        _playhead.Advance(0, gameObject(), runs);
        // Leaving here limits a frame to one transition and avoids going on with a list that an
        // event may have replaced.
        return;
    }
}

}  // namespace engine
