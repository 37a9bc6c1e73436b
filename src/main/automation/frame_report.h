#pragma once
// --frame-report FILE: how long each presented frame took, for the windowed
// benchmark. Times are kept in a buffer sized up front (nothing is allocated
// while the game plays) and written when the run ends, one line per frame:
//   frame <seconds since the previous frame ended> <kind> <scene scale> <lighting>
// where kind is "save" for the frame in which a win was saved, "play" for a frame
// of a level in progress (the ball falling or resting, not dead, no result yet)
// and "other" for the rest (start screen, dialogs, transitions); the scene scale
// is the share of the window's width the 3D scene was drawn at, and lighting
// "pixel" or "corners" how its meshes were lit (dynamic quality).
// preceded by one line `first_present <CLOCK_MONOTONIC seconds>` giving the end of
// the first frame, so a caller that noted the time it started the process can
// tell how long the game took to show something.
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/handle.h"

namespace Zorbel {

class ZorbelActivity;

class FrameReport {
public:
    // Listens to the game screen's level results; an empty path leaves the report off.
    bool Open(const std::string& path, ZorbelActivity* screen, std::string& error);
    ~FrameReport();
    // Call after every frame, with how its scene was drawn.
    void AfterFrame(float sceneScale = 1, bool pixelLighting = true);
    // Writes the file; called by the destructor too.
    void Close();

private:
    enum class Kind : char { Other, Play, Save };
    struct Frame {
        float seconds;
        float sceneScale;
        Kind kind;
        bool pixelLighting;
    };
    static constexpr size_t kMostFrames = 1 << 20;  // about five hours at 60 a second

    std::string path_;
    std::vector<Frame> frames_;
    std::chrono::steady_clock::time_point last_{};
    double firstPresent_ = -1;
    bool winThisFrame_ = false;
    bool open_ = false;
    engine::Handle<ZorbelActivity> screen_;
    int listener_ = 0;
};

}  // namespace Zorbel
