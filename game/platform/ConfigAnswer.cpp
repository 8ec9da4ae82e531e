/*
 * Turns a response body into text members in stages, where the nesting, syntax and top-level type
 * checks can each end the parse with a reason in error. A body that passes is flattened first, and
 * only then does errno decide whether info is filled. ParseFiniteNumber is the strict way back
 * from such text to a number.
 */
#include "game/platform/ConfigAnswer.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/content/JsonNesting.h"

namespace {

// The string "2.5" and the number 2.5 both end up as the text 2.5, while a nested object keeps its
// JSON form, such as {"a":1}.
ConfigAnswer::Members MembersOf(const nlohmann::json& object) {
    ConfigAnswer::Members out;
    for (auto it = object.begin(); it != object.end(); ++it)
        out[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    return out;
}

}  // namespace

ConfigAnswer ConfigAnswer::Parse(const std::string& body) {
    ConfigAnswer answer;
    // No exceptions, and a depth the parser can take: the body comes from outside. The library
    // prints (and copies) documents recursively, so a deep one would overflow the stack later.
    if (auto deep = engine::JsonNestingProblem(body, "the answer")) {
        answer.error = *deep;
        return answer;
    }
    nlohmann::json doc = nlohmann::json::parse(body, nullptr, false);
    if (doc.is_discarded()) {
        answer.error = "the answer is not JSON";
        return answer;
    }
    if (!doc.is_object()) {
        answer.error = std::string("the answer is a JSON ") + doc.type_name() + ", not an object";
        return answer;
    }
    answer.document = MembersOf(doc);
    auto e = doc.find("errno");
    // An unsigned value above the signed maximum would wrap in the conversion, so
    // 9223372036854775808 leaves errnoValue empty. 100.0 is a float in this library and is not
    // accepted either.
    const bool fits = e != doc.end() && e->is_number_integer() &&
                      !(e->is_number_unsigned() && e->get<unsigned long long>() > 9223372036854775807ULL);
    if (fits) answer.errnoValue = e->get<long long>();
    if (answer.errnoValue == SUCCESS) {
        auto info = doc.find("info");
        if (info != doc.end() && info->is_object()) answer.info = MembersOf(*info);
    }
    return answer;
}

std::optional<double> ParseFiniteNumber(const std::string& text) {
    // strtod skips leading white space by itself, so " 5" has to be refused before the call.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(text.c_str(), &end);
    // "5x" fails because parsing stops at the x, and "1e999" because it overflows to infinity.
    if (!end || *end != '\0' || !std::isfinite(d)) return std::nullopt;
    return d;
}
