#pragma once
// The publisher's configuration answer, read defensively: {"errno": 100, "info": {...}}.
// Member values are kept as text (strings as they are, other JSON values in their JSON form),
// because every reader parses the value it needs and ignores what does not parse.
#include <map>
#include <optional>
#include <string>

struct ConfigAnswer {
    using Members = std::map<std::string, std::string>;

    static constexpr long long SUCCESS = 100;

    // Empty when the body is a JSON object; otherwise why it is not used.
    std::string error;
    // Every member of the top-level object.
    Members document;
    // "errno" when it is a whole number; nothing when absent or of another type.
    std::optional<long long> errnoValue;
    // "info" when errno is 100 and "info" is an object.
    std::optional<Members> info;

    bool IsObject() const { return error.empty(); }
    bool Succeeded() const { return info.has_value(); }

    static ConfigAnswer Parse(const std::string& body);
};

// A finite number written as the whole text ("2.5", "-3", "1e3"); nothing for anything else.
std::optional<double> ParseFiniteNumber(const std::string& text);
