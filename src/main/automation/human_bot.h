#pragma once
// The bot of `--autoplay human`: a model of a person playing, made to measure
// how hard the levels are (tools/difficulty), not to win. It plays only
// through the real input path and decides only from what a player sees
// (HumanView: the rings coming under the ball as drawn, the spin, the fire).
//
// The model (docs/difficulty.md has it in full):
//  - Reaction: whatever it decides reaches the finger 0.2 s later, give or
//    take a person's scatter from one action to the next (a normal spread of
//    0.03 s, cut at 0.08 s, from its own seeded generator, so the game's
//    random stream and the levels it builds are untouched).
//  - Foresight: it knows the 0.2 s and plans for it. From what it sees now it
//    works out where the ball will be when its decision lands, and wants the
//    finger down then only if the next two rings the ball would break from
//    there are clear under the ball for the whole time it takes to pass them,
//    with 0.04 s of slack either side and an obstacle's edge kept 8 degrees
//    from the ball's centre (3 once it has waited 1.5 s for the way to clear).
//    Rings out of sight (more than 8 below the ball) are never clear.
//  - Fire: while the fire is on and its warning does not show, it holds.
//  - Dialogs as the careful bot handles them; it takes up to `revives`
//    revive offers per session (the advert button), declines the rest.
#include <array>
#include <cstdint>

#include "main/automation/autoplay_bot.h"
#include "main/automation/human_view.h"

namespace Zorbel {

class HumanBot {
public:
    static constexpr double kReactionDelay = 0.2;
    static constexpr double kReactionScatter = 0.03;
    static constexpr double kReactionScatterCut = 0.08;
    static constexpr double kTimingSlack = 0.04;
    // Degrees kept between the ball's centre and a black segment's drawn edge:
    // most of the ball's own drawn half-width (11 degrees)...
    static constexpr float kEdgeMargin = 8.0f;
    // ...until it has waited this long for the way to clear; then it risks
    // a closer pass, as an impatient player does.
    static constexpr double kPatience = 1.5;
    static constexpr float kImpatientMargin = 3.0f;
    static constexpr int kRingsAhead = 2;

    HumanBot(uint64_t seed, int revives);

    // One look at the game, once per frame before input is handled.
    void Step();
    // Takes the finger back (autoplay off).
    void Release();

private:
    struct Action {
        double at = 0;
        bool down = false;
    };
    struct Forecast {
        int ring = 0;  // the ring (0: the one below the ball now) whose drop starts...
        double start = 0;  // ...this many seconds from now
    };

    bool WantsFinger(float margin) const;
    Forecast Foresee() const;
    bool RingClear(int ring, double from, double to, float margin) const;
    void Decide(bool down, double now);
    void RunDueActions(double now);
    void SetFinger(bool down);
    void Forget();
    double Scatter();

    HumanView view_;
    AutoplayBot dialogs_;
    int revivesLeft_ = 0;
    uint64_t random_ = 0;
    double dropTime_ = 0.05;  // what a drop takes, as last seen
    double dropSeenAt_ = -1;
    bool finger_ = false;  // the bot's finger is on the screen
    bool decided_ = false;  // the finger state last decided
    double waitingSince_ = 0;  // it last decided to lift the finger
    double reviveSeenAt_ = -1;  // the revive offer first showed
    bool reviveTaken_ = false;  // its advert button was tapped
    std::array<Action, 32> pending_{};  // decided, not yet carried out, in order
    size_t pendingFirst_ = 0;
    size_t pendingCount_ = 0;
};

}  // namespace Zorbel
