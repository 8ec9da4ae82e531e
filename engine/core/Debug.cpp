/*
 * Funnels the three logging levels into one write routine, which hands each message to the
 * installed sink or, without one, prints it to stderr with a level prefix. The sink and the quiet
 * flag are process-wide state.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <string>

namespace engine {

namespace {
Debug::Sink& SinkRef() {
    static Debug::Sink sink;
    return sink;
}
bool g_quiet = false;
}  // namespace

void Debug::Log(const std::string& m) {
    Write(LogLevel::INFO, m);
}
void Debug::LogWarning(const std::string& m) {
    Write(LogLevel::WARNING, m);
}
void Debug::LogError(const std::string& m) {
    Write(LogLevel::ERROR, m);
}

void Debug::Write(LogLevel level, const std::string& message) {
    // A sink gets the bare message, without prefix or newline, and info lines reach it even in
    // quiet mode.
    if (SinkRef()) {
        SinkRef()(level, message);
        return;
    }
    if (level == LogLevel::INFO && g_quiet) return;
    const char* prefix =
        level == LogLevel::ERROR ? "error: " : (level == LogLevel::WARNING ? "warning: " : "");
    // Written whole: a zero byte in a message must not cut the line short.
    std::string line = prefix + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void Debug::SetSink(Sink sink) {
    SinkRef() = std::move(sink);
}
void Debug::SetQuiet(bool quiet) {
    g_quiet = quiet;
}

}  // namespace engine
