/*
 * Converts level, hazard-set, difficulty and tile records to JSON text for hand editing and back.
 * Writing builds an ordered JSON tree from small per-record functions, so fields appear in the
 * order they are assigned, and Printer lays it out. Reading goes through one Decoder per document:
 * Parse first, then Object to reject unknown names, then Field for each known one; the first
 * failure is kept and ends the chain. Absent optional arrays travel as null and stay distinct from
 * empty ones. FindWorldBackgrounds stands apart: it searches a JSON document for scroller records
 * and gives an empty list when the text does not parse.
 */
#include "game/level/files/LevelContentJson.h"
#include "engine/content/JsonNesting.h"
#include "engine/content/JsonText.h"
#include "engine/core/JsonProblems.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

// Bit pattern that is written as plain "NaN"; Decoder::Float turns the word back into these same
// bits.
constexpr std::uint32_t kQuietNaN = 0x7FC00000u;

// ---- writing -------------------------------------------------------------------------------

Json FloatToJson(float f) {
    // JSON has no NaN or infinity, and the library would dump them as null, so they become
    // strings. A NaN with other bits keeps them in hex, for instance "NaN:0xFFC00000", so that it
    // reads back bit for bit.
    if (std::isnan(f)) {
        std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
        if (bits == kQuietNaN) return "NaN";
        char buf[24];
        std::snprintf(buf, sizeof buf, "NaN:0x%08X", unsigned(bits));
        return buf;
    }
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // The shortest text that reads back as this float, so the sources stay readable ("0.3", not
    // "0.30000001192092896"); fall back to the exact double when going through double would round
    // to a different float.
    char buf[32];
    // For 0.3f the text is "0.3"; read as a double it rounds to the same float, so the double is
    // used and prints as 0.3.
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    double d = 0.0;
    std::from_chars(buf, end, d);
    // The sign is compared as well, because -0.0 == 0.0 would hide a lost minus.
    if (float(d) == f && std::signbit(d) == std::signbit(f)) return d;
    return double(f);
}

// Null stands for an absent list and [] for an empty one; Floats reads both back as they were.
Json FloatsToJson(const std::optional<std::vector<float>>& values) {
    if (!values) return nullptr;
    Json a = Json::array();
    for (float v : *values) a.push_back(FloatToJson(v));
    return a;
}

Json HazardToJson(Hazards::HAZARD h) {
    auto name = Hazards::Name(h);
    // A number without a name is written as itself, so 25 stays 25 and the value is not lost on
    // the way back.
    if (name.empty()) return std::int32_t(h);
    return std::string(name);
}

// Same scheme as HazardToJson: a mode outside the two named ones is kept as its number.
Json ModeToJson(LevelSequence::SEQUENCE m) {
    if (m == LevelSequence::RANDOM) return "RANDOM";
    if (m == LevelSequence::PREDEFINED) return "PREDEFINED";
    return std::int32_t(m);
}

// Applies each to the elements in order, with the same split between null and [] as FloatsToJson.
template <class T, class F>
Json ArrayToJson(const std::optional<std::vector<T>>& values, F each) {
    if (!values) return nullptr;
    Json a = Json::array();
    for (const auto& v : *values) a.push_back(each(v));
    return a;
}

Json SequencePartToJson(const SequencePart& p) {
    Json j = Json::object();
    j["BackgroundIndex"] = p.BackgroundIndex;
    j["Hazard"] = HazardToJson(p.Hazard);
    return j;
}

Json LevelPartToJson(const LevelPart& p) {
    Json j = Json::object();
    j["SpawnChance"] = FloatsToJson(p.SpawnChance);
    j["BackgroundIndex"] = p.BackgroundIndex;
    j["HazardSet"] = p.HazardSet;
    return j;
}

// Both part lists are written whatever the mode is, so neither is lost when the text is read back.
Json SequenceToJson(const LevelSequence& s) {
    Json j = Json::object();
    j["Mode"] = ModeToJson(s.Mode);
    j["Duration"] = FloatToJson(s.Duration);
    j["PredefinedParts"] = ArrayToJson(s.PredefinedParts(), SequencePartToJson);
    j["RandomParts"] = ArrayToJson(s.RandomParts(), LevelPartToJson);
    return j;
}

Json LevelToJson(const Level& l) {
    Json j = Json::object();
    j["TargetHerdSize"] = l.TargetHerdSize;
    j["DifficultyLevelStart"] = l.DifficultyLevelStart;
    j["DifficultyLevelFinal"] = l.DifficultyLevelFinal;
    j["Sequences"] = ArrayToJson(l.Sequences, SequenceToJson);
    return j;
}

Json SpawnChanceToJson(const HazardSpawnChance& e) {
    Json j = Json::object();
    j["Hazard"] = HazardToJson(e.Hazard);
    j["SpawnChance"] = FloatsToJson(e.SpawnChance);
    return j;
}

// The list sits inside an object under "Hazard", the same shape HazardSetFrom expects.
Json HazardSetToJson(const HazardSet& s) {
    Json j = Json::object();
    j["Hazard"] = ArrayToJson(s.Hazard, SpawnChanceToJson);
    return j;
}

// Compact layout for hand editing: arrays of numbers and small records on one line.
class Printer {
public:
    // Maps a field name to the number of values per line; the name is matched at every depth.
    // Fields not listed, or listed with 0, use the ordinary layout.
    explicit Printer(std::map<std::string, std::size_t> wrapEvery = {}) : _wrapEvery(std::move(wrapEvery)) {}

    std::string Print(const Json& j) {
        // An earlier call moved _out away, which leaves its content unspecified until it is
        // cleared.
        _out.clear();
        Emit(j, 0, 0);
        _out += '\n';
        return std::move(_out);
    }

private:
    // Widest line aimed at, in bytes. The one-line test does not count the comma that may follow.
    static constexpr std::size_t kLine = 100;

    static bool IsScalar(const Json& j) { return !j.is_object() && !j.is_array(); }

    // An empty array counts as scalar, which lets it print as [] in place.
    static bool IsScalarArray(const Json& j) {
        if (!j.is_array()) return false;
        for (const auto& e : j)
            if (!IsScalar(e)) return false;
        return true;
    }

    // One-line form, or empty when the value should not be written on one line.
    static std::string Inline(const Json& j) {
        if (IsScalar(j)) return j.dump();
        if (IsScalarArray(j)) {
            std::string s = "[";
            for (std::size_t i = 0; i < j.size(); ++i) s += (i ? ", " : "") + j[i].dump();
            return s + "]";
        }
        if (j.is_object()) {
            std::string s = "{";
            bool first = true;
            for (const auto& [k, v] : j.items()) {
                // A record goes on one line only when its fields are scalars or scalar arrays of
                // at most 8 values. A hazard entry with 5 weights qualifies; one with 9 weights,
                // or a level with a filled sequence list, does not.
                if (!IsScalar(v) && !(IsScalarArray(v) && v.size() <= 8)) return {};
                // The test above guarantees that this nested call has a one-line form.
                s += (first ? "" : ", ") + Json(k).dump() + ": " + Inline(v);
                first = false;
            }
            return s + "}";
        }
        return {};
    }

    void Indent(int n) { _out.append(std::size_t(n), ' '); }

    // Writes j at the current position. indent is that of the enclosing line and places the
    // closing bracket, while column counts what already stands on the line, key included, and
    // decides whether the one-line form fits. A non-zero wrap switches the one-line form off.
    void Emit(const Json& j, int indent, std::size_t column, std::size_t wrap = 0) {
        std::string one = Inline(j);
        // Nine durations of 60.0 after their key start at column 24 and take 54 more, so at 78
        // they stay on one line; thirteen would reach 102 and are broken up.
        if (!one.empty() && wrap == 0 && column + one.size() <= kLine) {
            _out += one;
            return;
        }
        // Without this, an empty list that skipped the one-line form would get a blank line
        // between its brackets.
        if (j.is_array() && j.empty()) {
            _out += "[]";
            return;
        }
        if (IsScalarArray(j)) {
            // Long number lists: several per line, or exactly `wrap` per line (a tile map row).
            _out += "[\n";
            std::size_t col = 0;
            for (std::size_t i = 0; i < j.size(); ++i) {
                std::string v = j[i].dump();
                // With wrap 3, indexes 0, 3 and 6 start a line. Otherwise a value moves down when
                // it would pass kLine together with its comma and space: from indent 4, sixteen
                // values of "60.0" bring col to exactly 100 and the seventeenth breaks. The first
                // value breaks because col is still 0.
                bool breakHere = wrap ? (i % wrap == 0) : (col == 0 || col + v.size() + 2 > kLine);
                if (i > 0) _out += breakHere ? ",\n" : ", ";
                if (breakHere) {
                    Indent(indent + 2);
                    col = std::size_t(indent + 2);
                }
                _out += v;
                col += v.size() + 2;
            }
            _out += '\n';
            Indent(indent);
            _out += ']';
            return;
        }
        // Arrays of records put each element on a new line at the deeper indent, where a small
        // record can still take its one-line form.
        if (j.is_array()) {
            _out += "[\n";
            for (std::size_t i = 0; i < j.size(); ++i) {
                Indent(indent + 2);
                Emit(j[i], indent + 2, std::size_t(indent + 2));
                _out += i + 1 < j.size() ? ",\n" : "\n";
            }
            Indent(indent);
            _out += ']';
            return;
        }
        _out += "{\n";
        std::size_t i = 0;
        for (const auto& [k, v] : j.items()) {
            Indent(indent + 2);
            std::string key = Json(k).dump() + ": ";
            _out += key;
            auto w = _wrapEvery.find(k);
            // The key's length is part of the column, so a long key leaves less room for a
            // one-line value.
            Emit(v, indent + 2, std::size_t(indent + 2) + key.size(), w == _wrapEvery.end() ? 0 : w->second);
            _out += ++i < j.size() ? ",\n" : "\n";
        }
        Indent(indent);
        _out += '}';
    }

    std::map<std::string, std::size_t> _wrapEvery;
    std::string _out;
};

// ---- reading -------------------------------------------------------------------------------

// Turns parsed JSON into records, stopping at the first problem with its path in the document.
class Decoder {
public:
    // The name only labels the messages; no file is opened here.
    explicit Decoder(std::string fileName) : _fileName(std::move(fileName)) {}

    // Must be the first step on a document. The nesting check runs ahead of the parser so that a
    // document nested too deeply never reaches it. On failure out is left untouched and the error
    // text is set directly, not through Fail.
    bool Parse(std::string_view text, Json& out) {
        if (auto deep = engine::JsonNestingProblem(text, _fileName)) {
            _error = *deep;
            return false;
        }
        auto parsed = engine::ParseJsonText<Json>(text);
        if (parsed) {
            out = std::move(parsed.value);
            return true;
        }
        // The byte is 1-based and points at the offending character.
        if (parsed.byte > 0) return ParseFailure(text, parsed.byte - 1, parsed.error);
        // A number too large for a double, for instance; the library gives no position.
        _error = _fileName + ": not valid JSON: " + Strip(parsed.error);
        return false;
    }

    static std::string Strip(std::string what) {
        // Drop the library's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        return what;
    }

    bool ParseFailure(std::string_view text, std::size_t at, std::string what) {
        std::size_t line = 1, column = 1;
        for (std::size_t i = 0; i < at && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        // The text up to the first colon and space carries the library's own position, which the
        // one counted above replaces.
        if (auto p = what.find(": "); p != std::string::npos) what = what.substr(p + 2);
        _error = _fileName + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
                 ": not valid JSON: " + what;
        return false;
    }

    // Records the first problem only and returns false in either case, so callers can return its
    // result directly and a later failure cannot hide the cause.
    bool Fail(const std::string& path, const std::string& message) {
        if (_error.empty())
            _error = engine::JsonProblems::Line(_fileName, path.empty() ? "top level" : path, message);
        return false;
    }

    const std::string& Error() const { return _error; }

    // Words for the error messages. The library tells 2.0 from 2, so 2.0 is called a fractional
    // number here and Int refuses it.
    static std::string Kind(const Json& j) {
        switch (j.type()) {
            case Json::value_t::null:
                return "null";
            case Json::value_t::boolean:
                return "a boolean";
            case Json::value_t::string:
                return "a string";
            case Json::value_t::array:
                return "an array";
            case Json::value_t::object:
                return "an object";
            case Json::value_t::number_float:
                return "a fractional number";
            default:
                return "a number";
        }
    }

    bool Int(const Json& j, const std::string& path, std::int32_t& out) {
        // The parser keeps non-negative integers as unsigned and negative ones as signed. Each is
        // range-checked in its own type, because reading 18446744073709551615 as a signed value
        // would give -1 and pass.
        if (j.is_number_integer() && !j.is_number_unsigned()) {
            auto v = j.get<std::int64_t>();
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
                out = std::int32_t(v);
                return true;
            }
        } else if (j.is_number_unsigned()) {
            auto v = j.get<std::uint64_t>();
            if (v <= std::uint64_t(std::numeric_limits<std::int32_t>::max())) {
                out = std::int32_t(v);
                return true;
            }
        } else {
            return Fail(path, "expected a whole number, found " + Kind(j));
        }
        // Both integer branches end here when their range test fails, as 3000000000 does.
        return Fail(path, j.dump() + " does not fit a 32-bit integer");
    }

    // Goes through Int for the type check, then tests the range before the cast, which would
    // otherwise store 256 as 0.
    bool Byte(const Json& j, const std::string& path, std::uint8_t& out) {
        std::int32_t v = 0;
        if (!Int(j, path, v)) return false;
        if (v < 0 || v > 255) return Fail(path, std::to_string(v) + " is not a byte (0 to 255)");
        out = std::uint8_t(v);
        return true;
    }

    bool Float(const Json& j, const std::string& path, float& out) {
        if (j.is_number()) {
            double d = j.get<double>();
            float f = float(d);
            // A finite double such as 1e39 becomes infinity in the cast; it is refused so that
            // infinity can enter only by name. Very small values may round to 0 without a
            // complaint.
            if (std::isinf(f))
                return Fail(path, j.dump() + " is too large for a 32-bit float (write \"Infinity\")");
            out = f;
            return true;
        }
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            if (s == "NaN") {
                out = std::bit_cast<float>(kQuietNaN);
                return true;
            }
            if (s == "Infinity" || s == "-Infinity") {
                out = s[0] == '-' ? -std::numeric_limits<float>::infinity()
                                  : std::numeric_limits<float>::infinity();
                return true;
            }
            // Six characters of prefix and eight hex digits make 14. The whole tail must parse and
            // the bits must really be a NaN: 7F800000 is infinity and is refused.
            if (s.size() == 14 && s.compare(0, 6, "NaN:0x") == 0) {
                std::uint32_t bits = 0;
                auto r = std::from_chars(s.data() + 6, s.data() + s.size(), bits, 16);
                if (r.ec == std::errc() && r.ptr == s.data() + s.size() &&
                    std::isnan(std::bit_cast<float>(bits))) {
                    out = std::bit_cast<float>(bits);
                    return true;
                }
            }
            return Fail(
                path, "\"" + s + "\" is not a number (the only words allowed are NaN, Infinity, -Infinity)");
        }
        return Fail(path, "expected a number, found " + Kind(j));
    }

    // Fills a local list first, so out ends up either complete or absent, not half read. The path
    // grows by the index, which gives for instance SpawnChance[2] in a message.
    bool Floats(const Json& j, const std::string& path, std::optional<std::vector<float>>& out) {
        out.reset();
        if (j.is_null()) return true;
        if (!j.is_array()) return Fail(path, "expected an array of numbers or null, found " + Kind(j));
        std::vector<float> values(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!Float(j[i], path + "[" + std::to_string(i) + "]", values[i])) return false;
        out = std::move(values);
        return true;
    }

    // Takes a name or a number. A number is not held against the catalog: each 32-bit value
    // passes, which lets the unnamed values written by HazardToJson return.
    bool Hazard(const Json& j, const std::string& path, Hazards::HAZARD& out) {
        if (j.is_string()) {
            auto h = Hazards::FromName(j.get_ref<const std::string&>());
            if (!h)
                return Fail(path, j.dump() +
                                      " is not a hazard name (HAZARD_NONE, HAZARD_0 to HAZARD_15, INTRO_1, "
                                      "INTRO_2, OUTRO_1)");
            out = *h;
            return true;
        }
        std::int32_t v = 0;
        // Comes before Int only for a clearer message; Int would refuse these kinds too.
        if (!j.is_number()) return Fail(path, "expected a hazard name or number, found " + Kind(j));
        if (!Int(j, path, v)) return false;
        out = Hazards::HAZARD(v);
        return true;
    }

    // Counterpart of ModeToJson. The spelling must match exactly, and a number is taken over
    // without checking that it is one of the named modes.
    bool Mode(const Json& j, const std::string& path, LevelSequence::SEQUENCE& out) {
        if (j.is_string()) {
            const auto& s = j.get_ref<const std::string&>();
            if (s == "RANDOM")
                out = LevelSequence::RANDOM;
            else if (s == "PREDEFINED")
                out = LevelSequence::PREDEFINED;
            else
                return Fail(path, j.dump() + " is not a sequence mode (RANDOM or PREDEFINED)");
            return true;
        }
        std::int32_t v = 0;
        if (!j.is_number()) return Fail(path, "expected RANDOM, PREDEFINED or a number, found " + Kind(j));
        if (!Int(j, path, v)) return false;
        out = LevelSequence::SEQUENCE(v);
        return true;
    }

    // each is a Decoder member that reads one element. Elements start as default records, so
    // fields missing in the JSON keep the record's defaults. Null leaves out absent, [] gives an
    // empty list, and after a failure out stays absent.
    template <class T, class F>
    bool Array(const Json& j, const std::string& path, std::optional<std::vector<T>>& out, F each) {
        out.reset();
        if (j.is_null()) return true;
        if (!j.is_array()) return Fail(path, "expected an array or null, found " + Kind(j));
        std::vector<T> values(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!(this->*each)(j[i], path + "[" + std::to_string(i) + "]", values[i])) return false;
        out = std::move(values);
        return true;
    }

    // The fields of one record; names outside `known` are errors so a misspelt field is not
    // silently dropped.
    bool Object(const Json& j, const std::string& path, std::initializer_list<const char*> known) {
        if (!j.is_object()) return Fail(path, "expected an object, found " + Kind(j));
        for (const auto& [k, v] : j.items()) {
            bool ok = false;
            for (const char* n : known) ok = ok || k == n;
            if (!ok) {
                std::string list;
                for (const char* n : known) list += (list.empty() ? "" : ", ") + std::string(n);
                // The path includes the unknown name itself, such as Levels[0].Sequencs, so a
                // typing error can be found at once.
                return Fail(Join(path, k), "unknown field (known: " + list + ")");
            }
        }
        return true;
    }

    // The top level has an empty path, which must not put a dot in front of the first name.
    static std::string Join(const std::string& path, const std::string& key) {
        return path.empty() ? key : path + "." + key;
    }

    // Runs `read` on the field when present; a missing field keeps the default.
    template <class F>
    bool Field(const Json& obj, const std::string& path, const char* key, F read) {
        // A field given as null is present and does reach read, so an Int field refuses null while
        // an optional list takes it as absent.
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        return read(*it, Join(path, key));
    }

    // Object runs first and && stops at the first failure, so out may already hold some fields
    // when false comes back. The record readers below follow the same pattern.
    bool SequencePartFrom(const Json& j, const std::string& path, SequencePart& out) {
        return Object(j, path, {"BackgroundIndex", "Hazard"}) &&
               Field(j, path, "BackgroundIndex",
                     [&](const Json& v, const std::string& p) { return Int(v, p, out.BackgroundIndex); }) &&
               Field(j, path, "Hazard",
                     [&](const Json& v, const std::string& p) { return Hazard(v, p, out.Hazard); });
    }

    // HazardSet is read as a plain number; whether a set with that position exists is not checked
    // here.
    bool LevelPartFrom(const Json& j, const std::string& path, LevelPart& out) {
        return Object(j, path, {"SpawnChance", "BackgroundIndex", "HazardSet"}) &&
               Field(j, path, "SpawnChance",
                     [&](const Json& v, const std::string& p) { return Floats(v, p, out.SpawnChance); }) &&
               Field(j, path, "BackgroundIndex",
                     [&](const Json& v, const std::string& p) { return Int(v, p, out.BackgroundIndex); }) &&
               Field(j, path, "HazardSet",
                     [&](const Json& v, const std::string& p) { return Int(v, p, out.HazardSet); });
    }

    // Both lists are read whatever Mode says, and nothing here requires the mode to match the list
    // that is filled.
    bool SequenceFrom(const Json& j, const std::string& path, LevelSequence& out) {
        return Object(j, path, {"Mode", "Duration", "PredefinedParts", "RandomParts"}) &&
               Field(j, path, "Mode",
                     [&](const Json& v, const std::string& p) { return Mode(v, p, out.Mode); }) &&
               Field(j, path, "Duration",
                     [&](const Json& v, const std::string& p) { return Float(v, p, out.Duration); }) &&
               Field(j, path, "PredefinedParts",
                     [&](const Json& v, const std::string& p) {
                         // The accessor returns a reference, which Array resets and fills in
                         // place.
                         return Array(v, p, out.PredefinedParts(), &Decoder::SequencePartFrom);
                     }) &&
               Field(j, path, "RandomParts", [&](const Json& v, const std::string& p) {
                   return Array(v, p, out.RandomParts(), &Decoder::LevelPartFrom);
               });
    }

    // Failures further down carry the full path to the value, for instance
    // Levels[2].Sequences[0].Duration.
    bool LevelFrom(const Json& j, const std::string& path, Level& out) {
        return Object(j, path,
                      {"TargetHerdSize", "DifficultyLevelStart", "DifficultyLevelFinal", "Sequences"}) &&
               Field(j, path, "TargetHerdSize",
                     [&](const Json& v, const std::string& p) { return Int(v, p, out.TargetHerdSize); }) &&
               Field(j, path, "DifficultyLevelStart",
                     [&](const Json& v, const std::string& p) {
                         return Int(v, p, out.DifficultyLevelStart);
                     }) &&
               Field(j, path, "DifficultyLevelFinal",
                     [&](const Json& v, const std::string& p) {
                         return Int(v, p, out.DifficultyLevelFinal);
                     }) &&
               Field(j, path, "Sequences", [&](const Json& v, const std::string& p) {
                   return Array(v, p, out.Sequences, &Decoder::SequenceFrom);
               });
    }

    // "Hazard" is a single name or number here, unlike the list of the same name in HazardSetFrom.
    bool SpawnChanceFrom(const Json& j, const std::string& path, HazardSpawnChance& out) {
        return Object(j, path, {"Hazard", "SpawnChance"}) &&
               Field(j, path, "Hazard",
                     [&](const Json& v, const std::string& p) { return Hazard(v, p, out.Hazard); }) &&
               Field(j, path, "SpawnChance",
                     [&](const Json& v, const std::string& p) { return Floats(v, p, out.SpawnChance); });
    }

    bool HazardSetFrom(const Json& j, const std::string& path, HazardSet& out) {
        return Object(j, path, {"Hazard"}) &&
               Field(j, path, "Hazard", [&](const Json& v, const std::string& p) {
                   return Array(v, p, out.Hazard, &Decoder::SpawnChanceFrom);
               });
    }

private:
    std::string _fileName;
    // Empty until the first failure; Fail relies on that to keep the first message.
    std::string _error;
};

// To be called only after a decoder step returned false, when the error text is set.
template <class T>
engine::Result<T> Fail(const Decoder& d) {
    return engine::Result<T>::Failure(d.Error());
}

// A scroller without a Backgrounds array adds no entry, so an override that changes other fields
// is not taken for a world with no pictures.
void AddWorld(const Json& scroller, std::vector<LevelContentJson::WorldBackgrounds>& out) {
    auto pictures = scroller.find("Backgrounds");
    if (pictures == scroller.end() || !pictures->is_array()) return;
    LevelContentJson::WorldBackgrounds world;
    world.Pictures = pictures->size();
    // An entry that is not a string still takes its place in the list, so later templates keep
    // their index.
    if (auto t = scroller.find("BackgroundTemplates"); t != scroller.end() && t->is_array())
        for (const auto& path : *t)
            world.Templates.push_back(path.is_string() ? path.get<std::string>() : "");
    out.push_back(std::move(world));
}

// Walks the tree and catches two shapes: an object whose "type" is BackgroundScroller, and an
// object stored under a key of that name. It goes on into the children of a match too, and an
// outer world is added before those inside it.
void FindWorlds(const Json& j, std::vector<LevelContentJson::WorldBackgrounds>& out, int depth) {
    // Scenes are shallow; a pathological document is not worth a deep recursion.
    if (depth > 256) return;
    if (j.is_object()) {
        if (auto type = j.find("type"); type != j.end() && *type == "BackgroundScroller") AddWorld(j, out);
        if (auto over = j.find("BackgroundScroller"); over != j.end() && over->is_object())
            AddWorld(*over, out);
        for (const auto& [k, v] : j.items()) FindWorlds(v, out, depth + 1);
    } else if (j.is_array()) {
        for (const auto& v : j) FindWorlds(v, out, depth + 1);
    }
}

}  // namespace

std::vector<LevelContentJson::WorldBackgrounds> LevelContentJson::FindWorldBackgrounds(
    std::string_view text) {
    std::vector<WorldBackgrounds> worlds;
    if (engine::JsonNestingProblem(text, "")) return worlds;  // reported by the file's own reader
    // The false turns parser exceptions off: broken text gives a discarded value and so an empty
    // list.
    Json j = Json::parse(text.begin(), text.end(), nullptr, false);
    if (!j.is_discarded()) FindWorlds(j, worlds, 0);
    return worlds;
}

std::string LevelContentJson::LevelsToJson(const LevelContentFiles::Levels& levels) {
    Json j = Json::object();
    j["Levels"] = ArrayToJson(levels, LevelToJson);
    return Printer().Print(j);
}

// The steps are joined by ||, so each runs only when the one before it succeeded and Field sees a
// document that is known to be an object. A document without "Levels" is accepted and gives an
// absent list.
engine::Result<LevelContentFiles::Levels> LevelContentJson::LevelsFromJson(std::string_view text,
                                                                           const std::string& fileName) {
    using R = LevelContentFiles::Levels;
    Decoder d(fileName);
    Json j;
    R levels;
    if (!d.Parse(text, j) || !d.Object(j, "", {"Levels"}) ||
        !d.Field(j, "", "Levels", [&](const Json& v, const std::string& p) {
            return d.Array(v, p, levels, &Decoder::LevelFrom);
        }))
        return Fail<R>(d);
    return engine::Result<R>::Success(std::move(levels));
}

std::string LevelContentJson::HazardSetsToJson(const LevelContentFiles::HazardSets& sets) {
    Json j = Json::object();
    j["HazardSets"] = ArrayToJson(sets, HazardSetToJson);
    return Printer().Print(j);
}

// Same course as LevelsFromJson. The order of the array is kept, which matters because level parts
// refer to a set by its position.
engine::Result<LevelContentFiles::HazardSets> LevelContentJson::HazardSetsFromJson(
    std::string_view text, const std::string& fileName) {
    using R = LevelContentFiles::HazardSets;
    Decoder d(fileName);
    Json j;
    R sets;
    if (!d.Parse(text, j) || !d.Object(j, "", {"HazardSets"}) ||
        !d.Field(j, "", "HazardSets", [&](const Json& v, const std::string& p) {
            return d.Array(v, p, sets, &Decoder::HazardSetFrom);
        }))
        return Fail<R>(d);
    return engine::Result<R>::Success(std::move(sets));
}

// DifficultyLevels is not written, as the reader derives it from the number of durations.
std::string LevelContentJson::DifficultyToJson(const DifficultyTable& table) {
    Json j = Json::object();
    j["DifficultyDuration"] = FloatsToJson(table.DifficultyDuration);
    return Printer().Print(j);
}

engine::Result<DifficultyTable> LevelContentJson::DifficultyFromJson(std::string_view text,
                                                                     const std::string& fileName) {
    Decoder d(fileName);
    Json j;
    DifficultyTable table;
    // A new table starts with five durations of 60 seconds; they are cleared so that a missing
    // field reads as absent and not as those defaults.
    table.DifficultyDuration.reset();
    if (!d.Parse(text, j) || !d.Object(j, "", {"DifficultyDuration"}) ||
        !d.Field(j, "", "DifficultyDuration", [&](const Json& v, const std::string& p) {
            return d.Floats(v, p, table.DifficultyDuration);
        }))
        return Fail<DifficultyTable>(d);
    // Durations [60, 90] give 2; null or a missing field gives 0.
    table.DifficultyLevels = table.DifficultyDuration ? std::int32_t(table.DifficultyDuration->size()) : 0;
    return engine::Result<DifficultyTable>::Success(std::move(table));
}

std::string LevelContentJson::TilesToJson(const TileMap& map) {
    Json j = Json::object();
    j["Width"] = map.Width;
    j["Height"] = map.Height;
    Json cells = Json::array();
    for (auto b : map.TileIndexes) cells.push_back(b);
    j["TileIndexes"] = std::move(cells);
    // Puts one map row on each text line. A width of 0 or less selects the ordinary layout, since
    // a negative one would turn into a huge number in the cast. A map of 8 cells or fewer still
    // goes on one line with its whole record.
    std::size_t row = map.Width > 0 ? std::size_t(map.Width) : 0;
    return Printer({{"TileIndexes", row}}).Print(j);
}

engine::Result<TileMap> LevelContentJson::TilesFromJson(std::string_view text, const std::string& fileName) {
    Decoder d(fileName);
    Json j;
    TileMap map;
    bool ok = d.Parse(text, j) && d.Object(j, "", {"Width", "Height", "TileIndexes"}) &&
              d.Field(j, "", "Width",
                      [&](const Json& v, const std::string& p) { return d.Int(v, p, map.Width); }) &&
              d.Field(j, "", "Height",
                      [&](const Json& v, const std::string& p) { return d.Int(v, p, map.Height); }) &&
              d.Field(j, "", "TileIndexes", [&](const Json& v, const std::string& p) {
                  // Unlike the other lists, TileIndexes has no absent form, so null is refused.
                  if (!v.is_array())
                      return d.Fail(p, "expected an array of tile indices, found " + Decoder::Kind(v));
                  map.TileIndexes.resize(v.size());
                  for (std::size_t i = 0; i < v.size(); ++i)
                      if (!d.Byte(v[i], p + "[" + std::to_string(i) + "]", map.TileIndexes[i])) return false;
                  return true;
              });
    if (!ok) return Fail<TileMap>(d);
    // Asked last, when all the fields have been read. A non-empty answer is the reason for
    // refusing the map and becomes the error, with the file name but no field path.
    if (std::string why = map.CanSave(); !why.empty())
        return engine::Result<TileMap>::Failure(fileName + ": " + why);
    return engine::Result<TileMap>::Success(std::move(map));
}
