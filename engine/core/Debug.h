#pragma once
// Developer diagnostics. Lines go to stderr unless a sink is set (tests capture them).
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { INFO, WARNING, ERROR };

class Debug {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);
    static void Write(LogLevel level, const std::string& message);

    using Sink = std::function<void(LogLevel, const std::string&)>;
    // Replaces the output; an empty sink restores stderr.
    static void SetSink(Sink sink);
    // Silences info lines (headless runs keep warnings and errors only).
    static void SetQuiet(bool quiet);
};

}  // namespace engine
