#pragma once
// The engine log: plain lines with a level, written to standard error.
// Tests and the automation layer attach sinks to see what was logged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view line);
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    // Sinks see every line at or above the stderr threshold regardless of it.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    // Lines below this level are not printed to stderr (sinks still get them).
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);
};

// Collects every log line while alive; the usual way for a test to look at the log.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    int Count(LogLevel level) const;
    // Lines of the level whose text contains `part`.
    int Count(LogLevel level, std::string_view part) const;
    bool Contains(std::string_view part) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    int sink_ = 0;
};

}  // namespace engine
