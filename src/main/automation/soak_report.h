#pragma once
// --soak-report N[:FILE]: a diagnostic for long bot runs. After every N level
// results it writes one JSON line of the process's resident memory and of the
// counts that a leak would make grow (tweens, scene objects, routines, sound
// players, pools), so that a soak can compare a late level against an early
// one. The lines go to standard error, or to FILE when one is given.
//
// The line is taken at the end of the frame in which the next run started:
// the previous tower and its flying pieces are gone and no dialog is up, so
// every line sees the game in the same phase (at the result itself the counts
// swing with how many platforms broke in the last second).
#include <cstdio>
#include <string>

#include "engine/core/handle.h"

namespace Zorbel {

class ZorbelActivity;

class SoakReport {
public:
    // Listens to the game screen's level results; every <= 0 leaves the report off.
    bool Open(int every, const std::string& path, ZorbelActivity* screen, std::string& error);
    ~SoakReport();
    // Call after every frame.
    void AfterFrame();
    // Why a report line could not be written; empty while every line was.
    const std::string& WriteError() const { return writeError_; }

    // The report line of right now, for `levels` results so far.
    static std::string MakeLine(int levels);

private:
    void OnResult();

    int every_ = 0;
    int results_ = 0;
    bool due_ = false;  // a line is due once the run that ended is replaced
    unsigned long long endedRunStart_ = 0;
    std::FILE* file_ = nullptr;
    bool ownsFile_ = false;
    std::string writeError_;
    engine::Handle<ZorbelActivity> screen_;
    int listener_ = 0;
};

}  // namespace Zorbel
