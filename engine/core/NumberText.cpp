#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace detail {

namespace {

// `value`'s digits rounded to `precision` significant ones, as "d.ddde[+-]xx" (printf's %e form).
void Scientific(float value, int precision, char (&buf)[48]) {
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(value));
}

bool ReadsBack(const char* text, float value) {
    return std::strtof(text, nullptr) == value;
}

// Splits "-d.ddde+xx" into its digits (without the point) and the decimal exponent.
void Split(const char* text, std::string& digits, int& exponent) {
    digits.clear();
    const char* p = text;
    if (*p == '-') ++p;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits.push_back(*p);
    exponent = *p == 'e' ? std::atoi(p + 1) : 0;
}

// Adds `delta` (+1 or -1) to the last digit of a digit string, carrying; false when the change
// would change the number of digits (the neighbour is not a number of the same length).
bool StepLastDigit(std::string& digits, int delta) {
    int i = static_cast<int>(digits.size()) - 1;
    while (i >= 0) {
        int d = digits[i] - '0' + delta;
        if (d >= 0 && d <= 9) {
            digits[i] = static_cast<char>('0' + d);
            break;
        }
        digits[i] = delta > 0 ? '0' : '9';
        --i;
    }
    if (i < 0) return false;
    return digits[0] != '0';
}

std::string ScientificText(bool negative, const std::string& digits, int exponent) {
    std::string s = negative ? "-" : "";
    s += digits[0];
    if (digits.size() > 1) s += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return s + e;
}

std::string FixedText(bool negative, float exact, const std::string& digits, int exponent) {
    std::string s = negative ? "-" : "";
    const int n = static_cast<int>(digits.size());
    if (exponent < 0) return s + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    // A whole number wider than its shortest digits is written exactly, as the standard
    // library does (16777217 is not a float: 16777216, not 16777220).
    if (n <= exponent + 1) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(exact));
        return s + buf;
    }
    return s + digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
           digits.substr(static_cast<size_t>(exponent + 1));
}

}  // namespace

std::string ShortestTextPortable(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0.0f) return std::signbit(value) ? "-0" : "0";
    const bool negative = value < 0;
    const float magnitude = std::fabs(value);
    std::string digits;
    int exponent = 0;
    // The fewest digits that read back; at a power of two the interval around the value is
    // lopsided, so the correctly rounded candidate can miss while its neighbour reads back.
    for (int precision = 1; precision <= 9; ++precision) {
        char buf[48];
        Scientific(magnitude, precision, buf);
        if (ReadsBack(buf, magnitude)) {
            Split(buf, digits, exponent);
            break;
        }
        bool found = false;
        for (int delta : {1, -1}) {
            std::string d;
            int e = 0;
            Split(buf, d, e);
            if (!StepLastDigit(d, delta)) continue;
            const std::string text = d.substr(0, 1) + "." + d.substr(1) + "e" + std::to_string(e);
            if (ReadsBack(text.c_str(), magnitude)) {
                digits = d;
                exponent = e;
                found = true;
                break;
            }
        }
        if (found) break;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const std::string fixed = FixedText(negative, magnitude, digits, exponent);
    const std::string scientific = ScientificText(negative, digits, exponent);
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace detail

std::string ShortestText(float value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    char buf[48];
    auto written = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, written.ptr);
#else
    return detail::ShortestTextPortable(value);
#endif
}

double ReadableDouble(float value) {
    double d = value;
    if (!std::isfinite(value)) return d;
    ParseDouble(ShortestText(value), d);
    return d;
}

bool ParseDouble(std::string_view text, double& out) {
    if (text.empty() || text.size() > 64) return false;
    const char first = text[0] == '-' && text.size() > 1 ? text[1] : text[0];
    if (!(first >= '0' && first <= '9') && first != '.') return false;
    if (text.find_first_of("xX") != std::string_view::npos) return false;
    char buf[72];
    std::memcpy(buf, text.data(), text.size());
    buf[text.size()] = '\0';
    char* end = nullptr;
    const double d = std::strtod(buf, &end);
    if (end != buf + text.size()) return false;
    out = d;
    return true;
}

}  // namespace engine
