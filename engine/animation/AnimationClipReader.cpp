/*
 * Builds a clip from JSON text in two steps. Read parses the text and checks structure, names,
 * times and values; ResolveSprites then loads the sprites behind the references that Read only
 * stored as text. Problems are collected in the caller's list with their JSON path, and reading
 * goes on past most of them, so one run can report many. A single problem still fails the whole
 * clip, which is why the helpers carry an ok flag to the end instead of returning at once.
 */
#include "engine/animation/AnimationClipReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/animation/AnimationJson.h"

namespace engine {

using animjson::Problems;
using nlohmann::json;

namespace {

// Names must match exactly, including case. On failure the output keeps its old value, so callers
// must not go on to read keys with it.
bool ReadProperty(Problems& p, const json& v, const std::string& at, AnimationProperty& out) {
    static const std::pair<const char*, AnimationProperty> names[] = {
        {"position", AnimationProperty::POSITION},
        {"rotation", AnimationProperty::ROTATION},
        {"scale", AnimationProperty::SCALE},
        {"active", AnimationProperty::ACTIVE},
        {"sprite", AnimationProperty::SPRITE}};
    if (v.is_string())
        for (auto& [n, prop] : names)
            if (v.get_ref<const std::string&>() == n) {
                out = prop;
                return true;
            }
    return p.Add(at,
                 "expected one of position, rotation, scale, active, sprite, found " + animjson::Brief(v));
}

// Rejects paths with an empty segment: "Arm/Hand" passes, while "/Arm", "Arm/" and "Arm//Hand" do
// not. The empty path is valid and means the animated object itself.
bool ValidObjectPath(const std::string& path) {
    if (path.empty()) return true;
    if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) return false;
    return true;
}

// Appends one value to the list that belongs to the track's property, so the property must be read
// first. Nothing is appended on failure.
bool ReadKeyValue(Problems& p, const json& v, const std::string& at, AnimationTrack& track) {
    switch (track.property) {
        case AnimationProperty::POSITION:
        case AnimationProperty::ROTATION:
        case AnimationProperty::SCALE: {
            if (!v.is_array() || v.size() != 3)
                return p.Add(at, "expected [x, y, z], found " + animjson::Brief(v));
            // All three numbers are gathered before the vector is stored, so a bad third one
            // leaves no half-read key behind.
            float f[3];
            for (size_t i = 0; i < 3; ++i) {
                double d = 0;
                if (!animjson::Finite(v[i], d))
                    return p.Add(JsonPath(at, i), "expected a number, found " + animjson::Brief(v[i]));
                f[i] = static_cast<float>(d);
            }
            track.vectors.emplace_back(f[0], f[1], f[2]);
            return true;
        }
        case AnimationProperty::ACTIVE:
            if (!v.is_boolean()) return p.Add(at, "expected true or false, found " + animjson::Brief(v));
            track.flags.push_back(v.get<bool>() ? 1 : 0);
            return true;
        case AnimationProperty::SPRITE:
            if (!v.is_string() || v.get_ref<const std::string&>().empty())
                return p.Add(at,
                             "expected a sprite reference \"<sheet>:<frame>\", found " + animjson::Brief(v));
            track.spritePaths.push_back(v.get<std::string>());
            return true;
    }
    return false;
}

// Returns true only if every part of the track was good. Errors in the path or in single keys are
// noted and reading continues, but without a valid property the key values have no known type, so
// it stops there.
bool ReadTrack(Problems& p, const json& t, const std::string& at, AnimationTrack& track) {
    if (!t.is_object()) return p.Add(at, "expected a track object, found " + animjson::Brief(t));
    bool ok = animjson::CheckKeys(p, t, at, {"path", "property", "keys"});
    if (!t.contains("path") || !t["path"].is_string()) {
        ok = p.Add(at + "/path", "expected the object path (\"\" for the animated object itself)");
    } else {
        track.path = t["path"].get<std::string>();
        if (!ValidObjectPath(track.path))
            ok = p.Add(at + "/path", "not an object path: \"" + track.path + "\"");
    }
    if (!t.contains("property")) return p.Add(at, "missing \"property\"");
    if (!ReadProperty(p, t["property"], at + "/property", track.property)) return false;
    if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
        return p.Add(at + "/keys", "expected a list of at least one key");
    const json& keys = t["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string kat = at + "/keys/" + std::to_string(i);
        const json& k = keys[i];
        if (!k.is_object()) {
            ok = p.Add(kat, "expected {\"time\": ..., \"value\": ...}, found " + animjson::Brief(k));
            continue;
        }
        // CheckKeys stands on the left of && so that it still runs, and reports, after an earlier
        // key has failed.
        ok = animjson::CheckKeys(p, k, kat, {"time", "value"}) && ok;
        double time = 0;
        if (!animjson::ReadTime(p, k, kat, time)) {
            ok = false;
            continue;
        }
        // Compares with the last accepted key, not the last one in the file: for times 0, 1, 0.5,
        // 2 only 0.5 is reported, as 2 is measured against 1. Equal times are refused too, which
        // leaves no zero-length span to blend over.
        if (!track.times.empty() && time <= track.times.back()) {
            ok = p.Add(kat + "/time", "key times must rise: " + animjson::Brief(k["time"]) + " after " +
                                          animjson::Number(track.times.back()));
            continue;
        }
        if (!k.contains("value")) {
            ok = p.Add(kat, "missing \"value\"");
            continue;
        }
        if (!ReadKeyValue(p, k["value"], kat + "/value", track)) {
            ok = false;
            continue;
        }
        // The time is added last, once the value is stored. A skipped key therefore adds neither,
        // and times and values keep matching indices, which sampling relies on.
        track.times.push_back(static_cast<float>(time));
    }
    return ok;
}

// The argument is optional and stays empty when left out. Numbers are kept as their JSON text, so
// 3 becomes "3", because an event carries its argument as a string.
bool ReadEvent(Problems& p, const json& e, const std::string& at, AnimationEvent& ev) {
    if (!e.is_object()) return p.Add(at, "expected an event object, found " + animjson::Brief(e));
    bool ok = animjson::CheckKeys(p, e, at, {"time", "function", "argument"});
    double time = 0;
    if (animjson::ReadTime(p, e, at, time))
        ev.time = static_cast<float>(time);
    else
        ok = false;
    if (!e.contains("function") || !e["function"].is_string() ||
        e["function"].get_ref<const std::string&>().empty())
        ok = p.Add(at + "/function", "expected the name of the method to call");
    else
        ev.functionName = e["function"].get<std::string>();
    if (e.contains("argument")) {
        const json& a = e["argument"];
        if (a.is_string())
            ev.argument = a.get<std::string>();
        else if (a.is_number())
            ev.argument = a.dump();
        else
            ok = p.Add(at + "/argument", "expected a string or a number, found " + animjson::Brief(a));
    }
    return ok;
}

}  // namespace

// Returns null after any problem, even if most of the clip was readable. Sprite tracks come back
// with references only, so ResolveSprites has to run before they can show anything.
std::shared_ptr<AnimationClip> AnimationClipReader::Read(std::string_view text, const std::string& file,
                                                         std::vector<std::string>& errors) {
    Problems p(file, errors);
    json root;
    if (!animjson::Parse(p, text, root)) return nullptr;
    if (!root.is_object()) {
        p.Add("", "expected a clip object, found " + animjson::Brief(root));
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    bool ok = animjson::CheckKeys(p, root, "", {"length", "loop", "tracks", "events"});

    bool lengthGiven = root.contains("length");
    double length = 0;
    if (lengthGiven && !animjson::ReadTime(p, root, "", length, "length")) ok = false;
    if (root.contains("loop")) {
        if (!root["loop"].is_boolean())
            ok = p.Add("/loop", "expected true or false, found " + animjson::Brief(root["loop"]));
        else
            clip->loop = root["loop"].get<bool>();
    }

    // Time of the latest key or event so far. It starts at 0, so a clip with no tracks, events or
    // given length gets length 0.
    double latest = 0;
    if (root.contains("tracks")) {
        const json& tracks = root["tracks"];
        if (!tracks.is_array()) {
            ok = p.Add("/tracks", "expected a list of tracks, found " + animjson::Brief(tracks));
        } else {
            std::set<std::pair<std::string, int>> seen;
            for (size_t i = 0; i < tracks.size(); ++i) {
                std::string at = "/tracks/" + std::to_string(i);
                AnimationTrack track;
                if (!ReadTrack(p, tracks[i], at, track)) {
                    ok = false;
                    continue;
                }
                // One object may have a position and a rotation track, but two position tracks
                // would overwrite each other on every sample.
                if (!seen.insert({track.path, static_cast<int>(track.property)}).second) {
                    ok = p.Add(at, "a second track for the same object and property");
                    continue;
                }
                // back() is valid here: a track that read without error has at least one key, and
                // its last key is the latest because times rise.
                latest = std::max(latest, static_cast<double>(track.times.back()));
                clip->tracks.push_back(std::move(track));
            }
        }
    }
    if (root.contains("events")) {
        const json& events = root["events"];
        if (!events.is_array()) {
            ok = p.Add("/events", "expected a list of events, found " + animjson::Brief(events));
        } else {
            for (size_t i = 0; i < events.size(); ++i) {
                AnimationEvent ev;
                if (!ReadEvent(p, events[i], "/events/" + std::to_string(i), ev)) {
                    ok = false;
                    continue;
                }
                latest = std::max(latest, static_cast<double>(ev.time));
                clip->events.push_back(std::move(ev));
            }
            // Events may stand in any order in the file. A plain sort could swap events with equal
            // times, so a stable one is used.
            std::stable_sort(
                clip->events.begin(), clip->events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        }
    }
    if (lengthGiven && latest > length)
        ok = p.Add("/length", "the clip is " + animjson::Number(length) +
                                  " s long but has a key or event at " + animjson::Number(latest) + " s");
    // Without a given length the clip ends at its last key or event: keys up to 1.5 and an event
    // at 2 make it 2 seconds long.
    clip->length = static_cast<float>(lengthGiven ? length : latest);
    if (!ok) return nullptr;
    return clip;
}

// Fills the clip in place and tries every reference even after one fails, so all missing sprites
// are reported together.
bool AnimationClipReader::ResolveSprites(AnimationClip& clip, const std::string& file,
                                         std::vector<std::string>& errors) {
    Problems p(file, errors);
    bool ok = true;
    // The JSON paths are rebuilt from the indices: tracks that failed to read never get here.
    for (size_t ti = 0; ti < clip.tracks.size(); ++ti) {
        AnimationTrack& track = clip.tracks[ti];
        if (track.property != AnimationProperty::SPRITE) continue;
        // One slot per key is made up front, so sprites share their index with the key times.
        // Running this again replaces the old list instead of growing it.
        track.sprites.assign(track.spritePaths.size(), nullptr);
        for (size_t k = 0; k < track.spritePaths.size(); ++k) {
            auto sprite = AnimationClip::LoadSprite(track.spritePaths[k]);
            track.sprites[k] = sprite.value;
            if (!sprite)
                ok = p.Add("/tracks/" + std::to_string(ti) + "/keys/" + std::to_string(k) + "/value",
                           sprite.error);
        }
    }
    return ok;
}

}  // namespace engine
