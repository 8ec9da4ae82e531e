#pragma once
// JSON text to a value without exceptions. The library's event interface builds the value and
// reports what is wrong: a syntax error (with its byte), a number beyond double range, or, when
// asked, a key given twice in one object (which the library otherwise accepts, the last one
// winning unseen). Readers word the message for their own file.
//
//   auto parsed = ParseJsonText<json>(text, true);
//   if (!parsed) return Failure(file + ": not valid JSON (byte " + std::to_string(parsed.byte) + ")");
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonProblems.h"
#include "engine/core/Result.h"

namespace engine {

template <class Json>
struct JsonTextResult : Result<Json> {
    // 1-based byte of a syntax error; 0 when the library names none (a number out of range).
    std::size_t byte = 0;
    // Set when a key was given twice: the JSON pointer of the second one, and the key.
    bool duplicateKey = false;
    std::string duplicateKeyPath;
    std::string key;
};

namespace detail {

// The library's event interface, building the value as the events arrive.
template <class Json>
class JsonBuilder {
public:
    explicit JsonBuilder(bool rejectDuplicateKeys) : _rejectDuplicates(rejectDuplicateKeys) {}

    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool v) { return Add(Json(v)); }
    bool number_integer(typename Json::number_integer_t v) { return Add(Json(v)); }
    bool number_unsigned(typename Json::number_unsigned_t v) { return Add(Json(v)); }
    bool number_float(typename Json::number_float_t v, const typename Json::string_t&) {
        return Add(Json(v));
    }
    bool string(typename Json::string_t& v) { return Add(Json(v)); }
    bool binary(typename Json::binary_t& v) { return Add(Json::binary(v)); }
    bool start_object(std::size_t) { return Open(Json::object(), true); }
    bool start_array(std::size_t) { return Open(Json::array(), false); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(typename Json::string_t& k) {
        Frame& f = _frames.back();
        f.key = k;
        if (_rejectDuplicates && !f.keys.insert(k).second) {
            _result.duplicateKey = true;
            _result.duplicateKeyPath = Path();
            _result.key = k;
            _result.error = "duplicate key \"" + k + "\"";
            return false;
        }
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        if constexpr (std::is_same_v<Exception, typename Json::parse_error>) _result.byte = ex.byte;
        _result.error = ex.what();
        return false;
    }

    JsonTextResult<Json> Finish(bool parsed) {
        _result.ok = parsed;
        if (parsed) _result.value = std::move(_root);
        return std::move(_result);
    }

private:
    struct Frame {
        bool object;
        std::set<typename Json::string_t> keys;
        typename Json::string_t key;
        std::size_t index = 0;
        Json* value;
    };
    // Where the next value goes: the root, the end of the open array, or the open object's key.
    Json* Place(Json v) {
        if (_frames.empty()) {
            _root = std::move(v);
            return &_root;
        }
        Frame& f = _frames.back();
        if (f.object) return &((*f.value)[f.key] = std::move(v));
        f.value->push_back(std::move(v));
        return &f.value->back();
    }
    bool Add(Json v) {
        Place(std::move(v));
        ElementDone();
        return true;
    }
    // An open container's parent gains nothing until it closes, so its address stays valid.
    bool Open(Json v, bool object) {
        Json* placed = Place(std::move(v));
        _frames.push_back(Frame{object, {}, {}, 0, placed});
        return true;
    }
    bool Close() {
        _frames.pop_back();
        ElementDone();
        return true;
    }
    void ElementDone() {
        if (!_frames.empty() && !_frames.back().object) ++_frames.back().index;
    }
    std::string Path() const {
        std::string p;
        for (const Frame& f : _frames) p = f.object ? JsonPath(p, f.key) : JsonPath(p, f.index);
        return p;
    }

    bool _rejectDuplicates;
    Json _root;
    std::vector<Frame> _frames;
    JsonTextResult<Json> _result;
};

}  // namespace detail

// The value of `text` (strict: one value, nothing after it), or why not.
template <class Json>
JsonTextResult<Json> ParseJsonText(std::string_view text, bool rejectDuplicateKeys = false) {
    detail::JsonBuilder<Json> builder(rejectDuplicateKeys);
    const bool parsed = Json::sax_parse(text.begin(), text.end(), &builder);
    return builder.Finish(parsed);
}

}  // namespace engine
