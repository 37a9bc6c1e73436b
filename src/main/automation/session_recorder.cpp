/*
 * Writes input events as scenario lines to a text file, each stamped and flushed as it comes.
 * Record and Close do nothing until Open has succeeded. The pointer and back-key methods build a
 * line and pass it to Record, and a failed write leaves its message while recording goes on.
 */
#include "main/automation/session_recorder.h"

#include <cerrno>
#include <cstring>
#include <sstream>

#include "engine/core/time.h"
#include "engine/ui/screen.h"

namespace Zorbel {

bool SessionRecorder::Open(const std::string& path, const std::string& header, std::string& error)
{
    path_ = path;
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the recording '" + path + "': " + std::strerror(errno);
        return false;
    }
    // Split up so that a header of several lines gets the comment mark on each of them.
    std::istringstream lines(header);
    std::string line;
    while (std::getline(lines, line)) std::fprintf(file_, "# %s\n", line.c_str());
    CheckWritten();
    return true;
}

SessionRecorder::~SessionRecorder() { Close(); }

void SessionRecorder::Record(ScenarioLine line)
{
    if (!file_) return;
    // Replaces whatever time the caller's line carried.
    line.at = engine::Time::unscaledTimeAsDouble();
    std::fprintf(file_, "%s\n", FormatScenarioLine(line).c_str());
    // Flushed line by line: a recording is most wanted when the game goes wrong.
    CheckWritten();
}

void SessionRecorder::CheckWritten()
{
    if (std::fflush(file_) == 0 && !std::ferror(file_)) return;
    if (writeError_.empty())
        writeError_ = "writing the recording '" + path_ + "' failed: " + std::strerror(errno ? errno : EIO);
}

void SessionRecorder::RecordPointerDown(float screenX, float screenY, bool onPlaySurface)
{
    ScenarioLine line;
    if (onPlaySurface) {
        line.command = ScenarioCommand::Press;
    } else {
        line.command = ScenarioCommand::Tap;
        // The inverse of ReferencePointToScreen: on a 360 pixel wide screen, x = 180 is written as
        // 360.
        line.x = screenX * 720.0f / static_cast<float>(engine::Screen::width());
        line.y = screenY * 1280.0f / static_cast<float>(engine::Screen::height());
    }
    Record(line);
}

void SessionRecorder::RecordPointerUp(bool onPlaySurface)
{
    if (!onPlaySurface) return;  // a tap was written whole at its press
    ScenarioLine line;
    line.command = ScenarioCommand::Release;
    Record(line);
}

void SessionRecorder::RecordBack()
{
    ScenarioLine line;
    line.command = ScenarioCommand::Back;
    Record(line);
}

void SessionRecorder::Close()
{
    if (!file_) return;
    ScenarioLine quit;
    quit.command = ScenarioCommand::Quit;
    // Needs the file still open. Clearing file_ afterwards makes a second Close, such as the
    // destructor's, do nothing.
    Record(quit);
    if (std::fclose(file_) != 0 && writeError_.empty())
        writeError_ = "writing the recording '" + path_ + "' failed: " + std::strerror(errno);
    file_ = nullptr;
}

}  // namespace Zorbel
