#pragma once
// --record FILE: the session's input written as a scenario, with the time of
// the frame each input arrived in, so that `--script FILE` with the same
// seed, store and options replays it to the same state, frame for frame.
// Recorded: presses, releases, taps, clicks, the back key, host messages and
// the bot switched on or off (the bot itself plays the same way again).
#include <cstdio>
#include <string>

#include "main/scenario.h"

namespace Zorbel {

class SessionRecorder {
public:
    // Null file: recording off. `header` goes in as comment lines.
    bool Open(const std::string& path, const std::string& header, std::string& error);
    ~SessionRecorder();

    bool IsOpen() const { return file_ != nullptr; }
    // Why the recording is incomplete (a full disk); empty while every line was written.
    const std::string& WriteError() const { return writeError_; }
    // One input line, stamped with the current frame's unscaled clock.
    void Record(ScenarioLine line);
    // A pointer event from the window, in screen pixels: on the play surface a
    // press or a release; on any other object a tap at its canvas point.
    void RecordPointerDown(float screenX, float screenY, bool onPlaySurface);
    void RecordPointerUp(bool onPlaySurface);
    void RecordBack();
    // Ends the recording with a quit at the current time.
    void Close();

private:
    // Flushes and notes the first failed write.
    void CheckWritten();

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string writeError_;
};

}  // namespace Zorbel
