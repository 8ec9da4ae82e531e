#pragma once

#include <string>
#include <utility>
#include <variant>

// Outcome of reading or writing a content file: the value, or a message that names the file
// and where it went wrong. Readers hand this back instead of throwing so a broken file can be
// reported and the caller carries on with what it had.
template <class T>
class ContentResult {
public:
    static ContentResult Success(T value) { return ContentResult(std::in_place_index<0>, std::move(value)); }
    static ContentResult Failure(std::string message) {
        return ContentResult(std::in_place_index<1>, std::move(message));
    }

    bool Ok() const { return _value.index() == 0; }
    explicit operator bool() const { return Ok(); }

    const T& Value() const& { return std::get<0>(_value); }
    T& Value() & { return std::get<0>(_value); }
    T&& Value() && { return std::get<0>(std::move(_value)); }

    // Empty on success.
    const std::string& Error() const {
        static const std::string none;
        return Ok() ? none : std::get<1>(_value);
    }

private:
    template <std::size_t I, class U>
    ContentResult(std::in_place_index_t<I> tag, U&& v) : _value(tag, std::forward<U>(v)) {}

    std::variant<T, std::string> _value;
};
