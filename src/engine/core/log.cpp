/*
 * Sends each line to stderr and to the attached sinks, in the caller's thread. One lazily built
 * LogState holds the sinks and the stderr settings, and one mutex guards every use of them.
 * LogCapture is a sink that keeps what it sees between its constructor and destructor.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex lock;
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextId = 1;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
};

LogState& State()
{
    // Built on first use, so logging also works from static initialisers in other source files.
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view line)
{
    LogState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.stderrEnabled && level >= s.stderrLevel) {
        // The precision bounds the print, since a string_view need not end in a null.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
    }
    // Sinks run with the lock held, so a sink must not log or add or remove sinks: the mutex is
    // not recursive.
    for (auto& entry : s.sinks) entry.second(level, line);
}

int Log::AddSink(Sink sink)
{
    LogState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    const int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id)
{
    LogState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetStderrLevel(LogLevel level)
{
    std::lock_guard<std::mutex> guard(State().lock);
    State().stderrLevel = level;
}

void Log::SetStderrEnabled(bool enabled)
{
    std::lock_guard<std::mutex> guard(State().lock);
    State().stderrEnabled = enabled;
}

LogCapture::LogCapture()
{
    // Holds a raw this, which is why the class cannot be copied and its destructor removes the
    // sink.
    sink_ = Log::AddSink([this](LogLevel level, std::string_view line) {
        lines_.push_back({level, std::string(line)});
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(sink_); }

int LogCapture::Count(LogLevel level) const
{
    int n = 0;
    for (const Line& l : lines_) n += l.level == level ? 1 : 0;
    return n;
}

int LogCapture::Count(LogLevel level, std::string_view part) const
{
    int n = 0;
    for (const Line& l : lines_) n += (l.level == level && l.text.find(part) != std::string::npos) ? 1 : 0;
    return n;
}

bool LogCapture::Contains(std::string_view part) const
{
    for (const Line& l : lines_)
        if (l.text.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace engine
