/*
 * Turns bytes into log text in one pass: printable ASCII is copied, a valid multi-byte sequence is
 * copied whole, and other bytes are escaped one at a time.
 */
#include "engine/core/Printable.h"

namespace engine {

namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 (overlong forms, surrogates and
// code points past U+10FFFF are not valid).
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    std::size_t n;
    unsigned min;
    unsigned cp;
    // C0 and C1 could start only overlong two-byte forms, and F5 upwards only code points past the
    // limit, so neither is accepted as a lead.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2, min = 0x80, cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3, min = 0x800, cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4, min = 0x10000, cp = c & 0x07u;
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = cp << 6 | (byte(i + k) & 0x3Fu);
    }
    // The bytes E0 80 80 decode to 0, below the 0x800 minimum for three bytes; ED A0 80 gives
    // 0xD800, a surrogate.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::string Printable(std::string_view text, std::size_t maxBytes) {
    static const char hex[] = "0123456789abcdef";
    const bool cut = text.size() > maxBytes;
    // The cut comes before the scan, so a character split by it is escaped: C3 A9 cut after one
    // byte gives \xc3 and then the dots.
    if (cut) text = text.substr(0, maxBytes);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        if (std::size_t n = c >= 0x80 ? Utf8Length(text, i) : 0; n > 0) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 15];
        ++i;
    }
    if (cut) out += "...";
    return out;
}

}  // namespace engine
