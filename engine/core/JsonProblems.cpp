/*
 * Builds the lines readers report for bad JSON content and the pointers that say where. A reader
 * extends its pointer with JsonPath at each step down, then hands it to Add, which appends one
 * line to the caller's list and returns false.
 */
#include "engine/core/JsonProblems.h"

namespace engine {

std::string JsonPath(const std::string& parent, std::string_view key) {
    std::string out = parent + "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonPath(const std::string& parent, size_t index) {
    return parent + "/" + std::to_string(index);
}

std::string JsonProblems::Line(const std::string& file, const std::string& at, const std::string& message) {
    return file + ": " + (at.empty() ? "/" : at) + ": " + message;
}

// Const although it appends: _out is a reference, so only the caller's vector changes.
bool JsonProblems::Add(const std::string& at, const std::string& message) const {
    _out.push_back(Line(_file, at, message));
    return false;
}

bool JsonProblems::AddLine(std::string line) const {
    _out.push_back(std::move(line));
    return false;
}

bool JsonProblems::AddFile(const std::string& message) const {
    _out.push_back(_file + ": " + message);
    return false;
}

}  // namespace engine
