/*
 * Turns JSON text into a checked tree and tests single values in it, reporting through the
 * Problems collector. Parse has to succeed first; CheckKeys and ReadTime then look at one object
 * each and quote bad values with Brief. A failed check returns the result of p.Add, so a caller
 * can note the failure and go on to find more.
 */
#pragma once
// Shared checks of the clip and controller readers. Only their two .cpp files include it
// (the JSON library is slow to compile).
#include <nlohmann/json.hpp>
#include "engine/content/JsonNesting.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/JsonText.h"
#include "engine/core/JsonProblems.h"

namespace engine::animjson {

using Problems = JsonProblems;

// Cuts a dump of more than 60 bytes to 57 plus "...", so a 61-byte dump loses its last four. The
// replace handler keeps dump from throwing on invalid UTF-8.
inline std::string Brief(const nlohmann::json& v) {
    std::string d = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return d.size() > 60 ? d.substr(0, 57) + "..." : d;
}

inline std::string Number(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

inline bool Parse(Problems& p, std::string_view text, nlohmann::json& out) {
    // Nesting is checked on the raw text, so a document that is too deep is refused before the
    // parser runs.
    if (auto deep = engine::JsonNestingProblem(text, p.file())) return p.AddLine(*deep);
    auto parsed = ParseJsonText<nlohmann::json>(text);
    if (!parsed) {
        if (parsed.byte > 0) return p.Add("", "not valid JSON (byte " + std::to_string(parsed.byte) + ")");
        return p.Add("", "not valid JSON (a number out of range)");
    }
    out = std::move(parsed.value);
    return true;
}

inline bool CheckKeys(Problems& p, const nlohmann::json& obj, const std::string& at,
                      std::initializer_list<const char*> allowed) {
    bool ok = true;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) ok = p.Add(JsonPath(at, it.key()), "unknown key \"" + it.key() + "\"");
    }
    return ok;
}

inline bool Finite(const nlohmann::json& v, double& out) {
    if (!v.is_number()) return false;
    out = v.get<double>();
    return std::isfinite(out);
}

// A time in seconds: a finite number, not negative, and small enough for float precision.
inline bool ReadTime(Problems& p, const nlohmann::json& obj, const std::string& at, double& out,
                     const char* key = "time") {
    std::string where = JsonPath(at, key);
    // The test must come before obj[key], because operator[] on a const json object requires the
    // key to exist.
    if (!obj.contains(key)) return p.Add(at, std::string("missing \"") + key + "\"");
    if (!Finite(obj[key], out) || out < 0 || out > 1e6)
        return p.Add(where, "expected a time in seconds (0 or more), found " + Brief(obj[key]));
    return true;
}

}  // namespace engine::animjson
