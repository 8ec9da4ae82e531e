#pragma once
// Captures the engine log while it lives and puts stderr back when it goes out of scope, so a
// test that fails half-way cannot leave the log writing into its dead buffers.
#include <string>
#include <vector>

#include "engine/core/Debug.h"

namespace testsupport {

class LogCapture {
public:
    LogCapture() {
        engine::Debug::SetSink([this](engine::LogLevel level, const std::string& m) {
            if (level == engine::LogLevel::INFO) {
                infos.push_back(m);
                return;
            }
            lines.push_back(m);
            (level == engine::LogLevel::ERROR ? errors : warnings).push_back(m);
        });
    }
    ~LogCapture() { engine::Debug::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether a warning or error holds `fragment`.
    bool Has(const std::string& fragment) const {
        for (auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;  // warnings and errors, in order
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    std::vector<std::string> infos;
};

}  // namespace testsupport
