/*
 * Builds an AnimatorController from JSON text and turns the names in it into indices. Read takes
 * the parameters first, then the states, then the default state, and the transitions last, since
 * those refer to the other lists by name. The reader functions fill one item each and return false
 * once they have reported a problem, while the caller carries on with the next item to collect
 * more. A single problem is enough for Read to return null, so callers do not see a half-built
 * controller. Clips come from the resolver passed in, which keeps file access out of this code.
 */
#include "engine/animation/AnimatorControllerReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <utility>

#include "engine/animation/AnimationJson.h"

namespace engine {

using animjson::Brief;
using animjson::Problems;
using nlohmann::json;

namespace {

// Maps a string to its enum value by an exact, case-sensitive match against the table, so "bool"
// does not match "BOOL". The array size is deduced, so a new table row is accepted and listed in
// the error message without a change here. On failure `out` is left as it was.
template <class E, size_t N>
bool ReadName(Problems& p, const json& v, const std::string& at, const std::pair<const char*, E> (&names)[N],
              E& out) {
    if (v.is_string())
        for (auto& [n, e] : names)
            if (v.get_ref<const std::string&>() == n) {
                out = e;
                return true;
            }
    std::string list;
    for (auto& [n, e] : names) list += (list.empty() ? "" : ", ") + std::string(n);
    return p.Add(at, "expected one of " + list + ", found " + Brief(v));
}

const std::pair<const char*, AnimatorParameterType> kTypes[] = {{"BOOL", AnimatorParameterType::BOOL},
                                                                {"TRIGGER", AnimatorParameterType::TRIGGER},
                                                                {"INT", AnimatorParameterType::INT},
                                                                {"FLOAT", AnimatorParameterType::FLOAT}};
const std::pair<const char*, AnimatorConditionMode> kModes[] = {
    {"IF", AnimatorConditionMode::IF},           {"IF_NOT", AnimatorConditionMode::IF_NOT},
    {"GREATER", AnimatorConditionMode::GREATER}, {"LESS", AnimatorConditionMode::LESS},
    {"EQUALS", AnimatorConditionMode::EQUALS},   {"NOT_EQUAL", AnimatorConditionMode::NOT_EQUAL}};

// Reads a required name. An empty string is refused like a wrong type, and `out` is written only
// on success.
bool ReadString(Problems& p, const json& obj, const std::string& at, const char* key, std::string& out) {
    if (!obj.contains(key)) return p.Add(at, std::string("missing \"") + key + "\"");
    const json& v = obj[key];
    if (!v.is_string() || v.get_ref<const std::string&>().empty())
        return p.Add(JsonPath(at, key), "expected a name, found " + Brief(v));
    out = v.get<std::string>();
    return true;
}

// Problems that leave the rest readable are gathered in `ok`, while a missing or unknown type ends
// the read, because the type decides which kind of default is valid. Without a default the
// parameter keeps the zero or false of its struct.
bool ReadParameter(Problems& p, const json& v, const std::string& at, AnimatorParameter& out) {
    if (!v.is_object()) return p.Add(at, "expected a parameter object, found " + Brief(v));
    bool ok = animjson::CheckKeys(p, v, at, {"name", "type", "default"});
    // ReadString stands left of && so that it runs, and reports, even when an unknown key was
    // already found.
    ok = ReadString(p, v, at, "name", out.name) && ok;
    if (!v.contains("type")) return p.Add(at, "missing \"type\"");
    if (!ReadName(p, v["type"], at + "/type", kTypes, out.type)) return false;
    if (!v.contains("default")) return ok;
    const json& d = v["default"];
    std::string dat = at + "/default";
    switch (out.type) {
        case AnimatorParameterType::BOOL:
            if (!d.is_boolean()) return p.Add(dat, "expected true or false, found " + Brief(d));
            out.defaultBool = d.get<bool>();
            break;
        case AnimatorParameterType::TRIGGER:
            return p.Add(dat, "a trigger starts unset and takes no default");
        case AnimatorParameterType::INT:
            if (!d.is_number_integer()) return p.Add(dat, "expected a whole number, found " + Brief(d));
            if (d.get<long long>() < INT32_MIN || d.get<long long>() > INT32_MAX)
                return p.Add(dat, "number out of range: " + Brief(d));
            out.defaultInt = d.get<int>();
            break;
        case AnimatorParameterType::FLOAT: {
            double f = 0;
            if (!animjson::Finite(d, f)) return p.Add(dat, "expected a number, found " + Brief(d));
            out.defaultFloat = static_cast<float>(f);
            break;
        }
    }
    return ok;
}

bool ReadState(Problems& p, const json& v, const std::string& at,
               const AnimatorControllerReader::ClipResolver& clips, AnimatorState& out) {
    if (!v.is_object()) return p.Add(at, "expected a state object, found " + Brief(v));
    bool ok = animjson::CheckKeys(p, v, at, {"name", "clip", "speed"});
    ok = ReadString(p, v, at, "name", out.name) && ok;
    // A null clip counts the same as no clip: the state is valid and shows nothing. An empty
    // string, in contrast, is reported by ReadString.
    if (v.contains("clip") && !v["clip"].is_null()) {
        std::string path;
        if (!ReadString(p, v, at, "clip", path)) {
            ok = false;
        } else {
            // With an empty resolver the default result has no clip, so a state that names one is
            // reported rather than calling an empty function, which would throw.
            auto clip = clips ? clips(path) : Result<std::shared_ptr<AnimationClip>>{};
            out.clip = clip.value;
            if (!out.clip)
                ok = p.Add(at + "/clip", clip.error.empty() ? "no clip \"" + path + "\"" : clip.error);
        }
    }
    if (v.contains("speed")) {
        double s = 0;
        if (!animjson::Finite(v["speed"], s) || s < 0)
            ok = p.Add(at + "/speed", "expected a speed of 0 or more, found " + Brief(v["speed"]));
        else
            out.speed = static_cast<float>(s);
    }
    return ok;
}

// Tells whether a condition mode can test a parameter type. For example, GREATER with FLOAT fits,
// while EQUALS with FLOAT and LESS with BOOL do not.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::IF:
        case AnimatorConditionMode::IF_NOT:
            return type == AnimatorParameterType::BOOL || type == AnimatorParameterType::TRIGGER;
        case AnimatorConditionMode::GREATER:
        case AnimatorConditionMode::LESS:
            return type == AnimatorParameterType::INT || type == AnimatorParameterType::FLOAT;
        case AnimatorConditionMode::EQUALS:
        case AnimatorConditionMode::NOT_EQUAL:
            return type == AnimatorParameterType::INT;
    }
    return false;
}

// Turns the parameter name into its index in `c`, so the parameters must be read before any
// condition. With parameters "speed" and "jump", a condition on "jump" stores 1. The index stays
// right only as long as that list is not reordered.
bool ReadCondition(Problems& p, const json& v, const std::string& at, const AnimatorController& c,
                   AnimatorCondition& out) {
    if (!v.is_object()) return p.Add(at, "expected a condition object, found " + Brief(v));
    bool ok = animjson::CheckKeys(p, v, at, {"parameter", "mode", "threshold"});
    std::string name;
    if (!ReadString(p, v, at, "parameter", name)) return false;
    out.parameter = c.FindParameter(name);
    if (out.parameter < 0) return p.Add(at + "/parameter", "no parameter \"" + name + "\"");
    if (!v.contains("mode")) return p.Add(at, "missing \"mode\"");
    if (!ReadName(p, v["mode"], at + "/mode", kModes, out.mode)) return false;
    // The index is known to be valid here, since a negative one returned above.
    const AnimatorParameter& param = c.parameters[out.parameter];
    if (!ModeFits(out.mode, param.type))
        return p.Add(at + "/mode", Brief(v["mode"]) + " does not apply to the parameter \"" + name + "\"");
    bool needsThreshold = out.mode != AnimatorConditionMode::IF && out.mode != AnimatorConditionMode::IF_NOT;
    if (!needsThreshold) {
        if (v.contains("threshold")) ok = p.Add(at + "/threshold", "IF and IF_NOT take no threshold");
        return ok;
    }
    double t = 0;
    if (!v.contains("threshold")) return p.Add(at, "missing \"threshold\"");
    if (!animjson::Finite(v["threshold"], t))
        return p.Add(at + "/threshold", "expected a number, found " + Brief(v["threshold"]));
    // The test is on how the number is written: for an INT parameter 2 is accepted, but 2.5 and
    // also 2.0 are refused, because the parser stores both as floating point.
    if (param.type == AnimatorParameterType::INT && !v["threshold"].is_number_integer())
        return p.Add(at + "/threshold",
                     "expected a whole number for an INT parameter, found " + Brief(v["threshold"]));
    out.threshold = static_cast<float>(t);
    return ok;
}

// Resolves both state names and reads on after a problem, so one pass reports the faults of all
// fields. The states in `c` must be complete, as the stored indices point into them.
bool ReadTransition(Problems& p, const json& v, const std::string& at, const AnimatorController& c,
                    AnimatorTransition& out) {
    if (!v.is_object()) return p.Add(at, "expected a transition object, found " + Brief(v));
    bool ok = animjson::CheckKeys(p, v, at, {"from", "to", "conditions", "hasExitTime", "exitTime"});
    std::string from, to;
    if (ReadString(p, v, at, "from", from)) {
        // "*" becomes -1, the mark for any state. An unknown name also gives a negative index, so
        // the next line compares the name again to tell the two apart.
        out.from = from == "*" ? -1 : c.FindState(from);
        if (from != "*" && out.from < 0) ok = p.Add(at + "/from", "no state \"" + from + "\"");
    } else {
        ok = false;
    }
    if (ReadString(p, v, at, "to", to)) {
        out.to = c.FindState(to);
        if (out.to < 0) ok = p.Add(at + "/to", "no state \"" + to + "\"");
    } else {
        ok = false;
    }
    if (v.contains("conditions")) {
        const json& conds = v["conditions"];
        if (!conds.is_array()) {
            ok = p.Add(at + "/conditions", "expected a list of conditions, found " + Brief(conds));
        } else {
            // A bad condition is left out but does not end the loop, so the later ones are still
            // checked.
            for (size_t i = 0; i < conds.size(); ++i) {
                AnimatorCondition cond;
                if (ReadCondition(p, conds[i], at + "/conditions/" + std::to_string(i), c, cond))
                    out.conditions.push_back(cond);
                else
                    ok = false;
            }
        }
    }
    // This must be read before the exit time, which is refused unless the flag is true.
    // {"exitTime": 0.8} alone is an error, not a silent default.
    if (v.contains("hasExitTime")) {
        if (!v["hasExitTime"].is_boolean())
            ok = p.Add(at + "/hasExitTime", "expected true or false");
        else
            out.hasExitTime = v["hasExitTime"].get<bool>();
    }
    if (v.contains("exitTime")) {
        double e = 0;
        if (!animjson::Finite(v["exitTime"], e) || e < 0)
            ok = p.Add(at + "/exitTime",
                       "expected a normalised time of 0 or more, found " + Brief(v["exitTime"]));
        else
            out.exitTime = static_cast<float>(e);
        if (!out.hasExitTime) ok = p.Add(at + "/exitTime", "an exit time needs \"hasExitTime\": true");
    }
    // Asked only when all went well so far: a rejected condition also leaves the list empty, and
    // the message would then mislead. Without this rule, a transition with nothing to wait for
    // would be accepted.
    if (ok && out.conditions.empty() && !out.hasExitTime)
        ok = p.Add(at, "a transition needs at least one condition or an exit time");
    return ok;
}

// Reads an optional array item by item through `read`. An absent key is fine and leaves `out`
// empty. An item joins `out` only after `read` accepts it, so during the call `out` holds just the
// earlier items, which the duplicate name checks rely on. After a failure positions in `out` no
// longer match those in the file: if item 1 of three fails, item 2 lands at index 1.
template <class T, class Fn>
bool ReadList(Problems& p, const json& root, const char* key, std::vector<T>& out, Fn read) {
    if (!root.contains(key)) return true;
    const json& list = root[key];
    std::string at = std::string("/") + key;
    if (!list.is_array()) return p.Add(at, "expected a list, found " + Brief(list));
    bool ok = true;
    for (size_t i = 0; i < list.size(); ++i) {
        T item;
        if (read(list[i], JsonPath(at, i), item))
            out.push_back(std::move(item));
        else
            ok = false;
    }
    return ok;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorControllerReader::Read(std::string_view text,
                                                                   const std::string& file,
                                                                   const ClipResolver& clips,
                                                                   std::vector<std::string>& errors) {
    Problems p(file, errors);
    json root;
    // Parse has already reported the problem when it fails, so nothing is added here.
    if (!animjson::Parse(p, text, root)) return nullptr;
    if (!root.is_object()) {
        p.Add("", "expected a controller object, found " + Brief(root));
        return nullptr;
    }
    auto c = std::make_shared<AnimatorController>();
    bool ok = animjson::CheckKeys(p, root, "", {"parameters", "defaultState", "states", "transitions"});

    ok = ReadList(p, root, "parameters", c->parameters,
                  [&](const json& v, const std::string& at, AnimatorParameter& out) {
                      if (!ReadParameter(p, v, at, out)) return false;
                      // The new parameter is not in the list yet, so a match can only be an
                      // earlier one with the same name.
                      if (c->FindParameter(out.name) >= 0)
                          return p.Add(at + "/name", "a second parameter named \"" + out.name + "\"");
                      return true;
                  }) &&
         ok;
    // The states are read even if the parameters failed, because ReadList comes before `&& ok`; a
    // state does not refer to parameters.
    ok = ReadList(p, root, "states", c->states,
                  [&](const json& v, const std::string& at, AnimatorState& out) {
                      if (!ReadState(p, v, at, clips, out)) return false;
                      if (c->FindState(out.name) >= 0)
                          return p.Add(at + "/name", "a second state named \"" + out.name + "\"");
                      return true;
                  }) &&
         ok;
    // The `ok` test avoids a second, misleading message when states were given but all of them
    // were rejected. A missing "states" key ends up here too, since ReadList lets it pass.
    if (c->states.empty() && ok) ok = p.Add("/states", "a controller needs at least one state");

    if (root.contains("defaultState")) {
        std::string name;
        if (!ReadString(p, root, "", "defaultState", name)) {
            ok = false;
        } else {
            // A state that was rejected above is not in the list, so naming it as the default
            // reports a further problem.
            c->defaultState = c->FindState(name);
            if (c->defaultState < 0) {
                c->defaultState = 0;
                ok = p.Add("/defaultState", "no state \"" + name + "\"");
            }
        }
    }
    // Transitions name states and parameters: only worth reading once those are sound.
    if (ok)
        ok = ReadList(
            p, root, "transitions", c->transitions,
            [&](const json& v, const std::string& at, AnimatorTransition& out) {
                if (!ReadTransition(p, v, at, *c, out)) return false;
                // Without an exit time or a trigger (used up by the transition) a
                // transition to its own state would restart it on every frame.
                bool trigger = false;
                // The indices can be used unchecked, since a transition that gets this far holds
                // only conditions ReadCondition accepted.
                for (auto& cond : out.conditions)
                    trigger = trigger || c->parameters[cond.parameter].type == AnimatorParameterType::TRIGGER;
                // For example, "Walk" to "Walk" on a BOOL condition alone is refused, while the
                // same transition with a TRIGGER condition or with hasExitTime set is accepted.
                if (out.from == out.to && !out.hasExitTime && !trigger)
                    return p.Add(at, "a transition to its own state needs an exit time or a trigger");
                return true;
            });
    if (!ok) return nullptr;
    // Moves the any-state transitions to the front, as they are to be checked first. The sort has
    // to be stable because file order is the priority within each group: `from` values 0, -1, 2,
    // -1 become -1, -1, 0, 2, with both pairs in their old order.
    std::stable_sort(
        c->transitions.begin(), c->transitions.end(),
        [](const AnimatorTransition& a, const AnimatorTransition& b) { return (a.from < 0) > (b.from < 0); });
    return c;
}

}  // namespace engine
