/*
 * Parses JSON text into a tree of raw tokens and prints that tree again with fresh whitespace.
 * Reader walks the text once with a single position, and its methods call each other for nested
 * values; Write then walks the tree and decides for each object or list whether it fits on one
 * line. Tokens are copied and never converted, so only spacing can change. Nothing is printed
 * unless the whole text was parsed.
 */
#include "ContentFormat.h"

#include <cctype>
#include <memory>
#include <utility>
#include <vector>

namespace contentfmt {

namespace {

// Compared with std::string sizes, so it counts bytes: a non-ASCII character takes up more than
// one.
constexpr std::size_t kWidth = 100;

// One parsed value; kind tells which of the other fields is in use. Members sit in a vector and
// not a map, so keys keep their order in the file and a repeated key is not dropped.
struct Node {
    enum Kind { SCALAR, NUMBER, ARRAY, OBJECT } kind = SCALAR;
    std::string text;                                   // SCALAR and NUMBER: the token as written
    std::vector<std::pair<std::string, Node>> members;  // OBJECT: raw key token, value
    std::vector<Node> items;                            // ARRAY
};

// Recursive descent over the text. Each method returns false on failure, and callers pass that
// straight up. On success the position is just past what was read. The text is held by reference
// and must outlive the reader.
class Reader {
public:
    explicit Reader(const std::string& s) : _s(s) {}

    bool Document(Node& out) {
        if (!Value(out, 0)) return false;
        Space();
        if (_at != _s.size()) return Fail("text after the end of the document");
        return true;
    }
    const std::string& Error() const { return _error; }

private:
    // Keeps the first reason only. The position is counted from 1, and for a bad bare word it lies
    // after the word, which has been read by then.
    bool Fail(const std::string& why) {
        if (_error.empty()) _error = "byte " + std::to_string(_at + 1) + ": " + why;
        return false;
    }
    void Space() {
        while (_at < _s.size() && (_s[_at] == ' ' || _s[_at] == '\t' || _s[_at] == '\n' || _s[_at] == '\r'))
            ++_at;
    }
    // Called with the position on the opening quote; the token keeps both quotes. A backslash
    // skips two bytes, so an escaped quote does not end the string. That step can run past the end
    // of the text, hence >= in the check below. The unsigned cast lets UTF-8 bytes through, which
    // could otherwise compare as negative.
    bool String(std::string& out) {
        const std::size_t start = _at++;
        while (_at < _s.size() && _s[_at] != '"') {
            if (static_cast<unsigned char>(_s[_at]) < 0x20) return Fail("a control character in a string");
            _at += _s[_at] == '\\' ? 2 : 1;
        }
        if (_at >= _s.size()) return Fail("a string without its closing quote");
        out = _s.substr(start, ++_at - start);
        return true;
    }
    bool Value(Node& out, int depth) {
        // Deeper than any content: a runaway file is refused rather than exhausting the stack.
        if (depth > 200) return Fail("nested more than 200 deep");
        Space();
        if (_at >= _s.size()) return Fail("a value is missing");
        const char c = _s[_at];
        if (c == '{') return Object(out, depth);
        if (c == '[') return Array(out, depth);
        if (c == '"') {
            out.kind = Node::SCALAR;
            return String(out.text);
        }
        // Takes the longest run of word characters before judging it, so "truex" is refused as a
        // whole and not read as true with something after it. On any other character the token is
        // empty and fails as a number, which is how the list "[1,]" is refused.
        const std::size_t start = _at;
        while (_at < _s.size() && (std::isalnum(static_cast<unsigned char>(_s[_at])) || _s[_at] == '-' ||
                                   _s[_at] == '+' || _s[_at] == '.'))
            ++_at;
        out.text = _s.substr(start, _at - start);
        if (out.text == "true" || out.text == "false" || out.text == "null") {
            out.kind = Node::SCALAR;
            return true;
        }
        if (!IsNumber(out.text)) return Fail("not a JSON value: " + out.text.substr(0, 20));
        out.kind = Node::NUMBER;
        return true;
    }
    // Checks the shape without converting: optional minus, digits, then an optional fraction and
    // exponent, each needing a digit of its own. "-1.5e3" passes, "1." and "2e" do not.
    static bool IsNumber(const std::string& t) {
        std::size_t i = 0;
        auto digits = [&] {
            const std::size_t from = i;
            while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
            return i > from;
        };
        if (i < t.size() && t[i] == '-') ++i;
        if (!digits()) return false;
        if (i < t.size() && t[i] == '.' && (++i, !digits())) return false;
        if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
            ++i;
            if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
            if (!digits()) return false;
        }
        return i == t.size();
    }
    bool Object(Node& out, int depth) {
        out.kind = Node::OBJECT;
        ++_at;
        Space();
        if (_at < _s.size() && _s[_at] == '}') return ++_at, true;
        while (true) {
            Space();
            if (_at >= _s.size() || _s[_at] != '"') return Fail("expected a key");
            std::string key;
            if (!String(key)) return false;
            Space();
            if (_at >= _s.size() || _s[_at] != ':') return Fail("expected ':' after a key");
            ++_at;
            Node value;
            if (!Value(value, depth + 1)) return false;
            out.members.emplace_back(std::move(key), std::move(value));
            Space();
            // The loop demands a key after a comma, so a comma before the closing brace is an
            // error.
            if (_at < _s.size() && _s[_at] == ',') {
                ++_at;
                continue;
            }
            if (_at < _s.size() && _s[_at] == '}') return ++_at, true;
            return Fail("expected ',' or '}'");
        }
    }
    bool Array(Node& out, int depth) {
        out.kind = Node::ARRAY;
        ++_at;
        Space();
        if (_at < _s.size() && _s[_at] == ']') return ++_at, true;
        while (true) {
            Node item;
            if (!Value(item, depth + 1)) return false;
            out.items.push_back(std::move(item));
            Space();
            if (_at < _s.size() && _s[_at] == ',') {
                ++_at;
                continue;
            }
            if (_at < _s.size() && _s[_at] == ']') return ++_at, true;
            return Fail("expected ',' or ']'");
        }
    }

    const std::string& _s;
    std::size_t _at = 0;
    std::string _error;
};

// Tells Write which long lists to wrap. Only plain numbers qualify; a single string or nested list
// gives one item a line.
bool AllNumbers(const Node& n) {
    if (n.items.empty()) return false;
    for (const Node& i : n.items)
        if (i.kind != Node::NUMBER) return false;
    return true;
}

// The node on one line, for the nodes short enough to be read that way.
std::string OneLine(const Node& n) {
    if (n.kind == Node::SCALAR || n.kind == Node::NUMBER) return n.text;
    std::string line;
    // An empty line marks the first entry, which works because no token or nested value prints as
    // nothing.
    if (n.kind == Node::OBJECT) {
        for (const auto& [key, value] : n.members)
            line += (line.empty() ? "" : ", ") + key + ": " + OneLine(value);
        return "{" + line + "}";
    }
    for (const Node& i : n.items) line += (line.empty() ? "" : ", ") + OneLine(i);
    return "[" + line + "]";
}

// Writes `n` whose first line starts at column `column` (after its key), at nesting `depth`.
void Write(const Node& n, int depth, std::size_t column, std::string& out) {
    const std::string inner(static_cast<std::size_t>(depth + 1), ' ');
    const std::string outer(static_cast<std::size_t>(depth), ' ');
    switch (n.kind) {
        case Node::SCALAR:
        case Node::NUMBER:
            out += n.text;
            return;
        case Node::OBJECT:
            if (n.members.empty()) {
                out += "{}";
                return;
            }
            // The extra 1 keeps room for a comma the caller may add. At column 0 a line of 99
            // bytes fits and one of 100 is broken up.
            if (const std::string line = OneLine(n); column + line.size() + 1 <= kWidth) {
                out += line;
                return;
            }
            out += "{\n";
            for (std::size_t i = 0; i < n.members.size(); ++i) {
                out += inner + n.members[i].first + ": ";
                // The value starts after the indent, the key and ": ". For the key "pos" at depth
                // 0 that is 1 + 5 + 2 = 8, leaving 91 bytes for a one-line value.
                Write(n.members[i].second, depth + 1, inner.size() + n.members[i].first.size() + 2, out);
                out += i + 1 < n.members.size() ? ",\n" : "\n";
            }
            out += outer + "}";
            return;
        case Node::ARRAY: {
            if (n.items.empty()) {
                out += "[]";
                return;
            }
            if (const std::string line = OneLine(n); column + line.size() + 1 <= kWidth) {
                out += line;
                return;
            }
            if (AllNumbers(n)) {
                // Too long for one line: as many numbers a line as fit.
                out += "[\n" + inner;
                // Columns filled on the current line. With an indent of 1 and four-digit numbers,
                // the first brings it to 6 and each further one adds 6, so 16 numbers reach 96 and
                // the next, needing 102, wraps. A line holding only its indent takes a number of
                // any length, so no blank line is produced.
                std::size_t used = inner.size();
                for (std::size_t i = 0; i < n.items.size(); ++i) {
                    const std::string& t = n.items[i].text;
                    const bool last = i + 1 == n.items.size();
                    const std::size_t need = t.size() + (last ? 0 : 1);
                    if (used > inner.size() && used + 1 + need > kWidth) {
                        out += "\n" + inner;
                        used = inner.size();
                    } else if (used > inner.size()) {
                        out += " ";
                        ++used;
                    }
                    out += t + (last ? "" : ",");
                    used += need;
                }
                out += "\n" + outer + "]";
                return;
            }
            out += "[\n";
            for (std::size_t i = 0; i < n.items.size(); ++i) {
                out += inner;
                Write(n.items[i], depth + 1, inner.size(), out);
                out += i + 1 < n.items.size() ? ",\n" : "\n";
            }
            out += outer + "]";
            return;
        }
    }
}

}  // namespace

// Formatting its own output gives the same text back, because layout depends only on the tokens.
// The command-line tool relies on this when it compares texts to find files that differ.
engine::Result<std::string> Format(const std::string& text) {
    Node root;
    Reader reader(text);
    if (!reader.Document(root)) return engine::Result<std::string>::Failure(reader.Error());
    std::string out;
    Write(root, 0, 0, out);
    return engine::Result<std::string>::Success(out + "\n");
}

}  // namespace contentfmt
