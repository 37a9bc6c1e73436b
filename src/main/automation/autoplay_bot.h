#pragma once
// The bot of --autoplay and of the scenario command `autoplay on`: it plays
// like a careful player, only through the real input path. It holds the
// finger while the drop ahead is safe (no obstacle below the ball, or fire
// mode on) and lets go otherwise. It closes a result dialog (win, game over)
// once it has shown for 3 s with nothing above it, closes a dialog opened
// above one after 1.5 s, declines a revive with the skip button as soon as it
// shows, and never starts an advert. It never gets stuck: a hold under which
// nothing moves (the press went astray) is let go and pressed again.
#include <map>
#include <string>
#include <vector>

namespace Zorbel {

class AutoplayBot {
public:
    static constexpr double kResultDialogWait = 3.0;
    static constexpr double kUpperDialogWait = 1.5;
    // A hold that smashes nothing for this long is taken for a lost press.
    static constexpr double kStuckHold = 1.0;

    // One look at the game, once per frame before input is handled.
    void Step();
    // Takes the finger back (autoplay off).
    void Release();
    bool Holding() const { return holding_; }
    // The dialog part of a look on its own (the human-model bot plays its own
    // way but closes dialogs like this): true while a dialog shows.
    bool HandleDialogs();

private:
    void PressFinger();
    void LiftFinger();

    bool holding_ = false;
    double heldSince_ = 0;  // unscaled time of the press, or of the last platform smashed under it
    int heldPlatforms_ = 0;  // platforms left when heldSince_ was taken
    std::map<std::string, double> shownSince_;  // dialog class -> unscaled time first seen showing
    std::vector<const std::string*> showing_;  // this frame's dialogs, kept so a frame allocates nothing
};

}  // namespace Zorbel
