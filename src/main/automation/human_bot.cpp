#include "main/automation/human_bot.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_find.h"
#include "game/ball/player_controller.h"
#include "game/screen/transition.h"
#include "main/automation/state_line.h"

namespace Zorbel {
namespace {

// The human bot's finger; the careful bot's dialog taps use their own, and
// scenario presses pointer 0.
constexpr int kHumanPointer = 8;
// The revive button grows in over its first half second.
constexpr double kReviveButtonShows = 0.6;

engine::Vector2 ScreenMiddle()
{
    return {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f};
}

uint64_t SplitMix(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

HumanBot::HumanBot(uint64_t seed, int revives)
    : revivesLeft_(std::max(0, revives))
    , random_(seed ^ 0x6875'6D61'6E00'0000ull)
{
}

double HumanBot::Scatter()
{
    // A normal spread (Box-Muller), cut where a person's scatter ends.
    const double u1 = (static_cast<double>(SplitMix(random_) >> 11) + 1.0) / 9007199254740993.0;
    const double u2 = static_cast<double>(SplitMix(random_) >> 11) / 9007199254740992.0;
    const double n = std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * 3.14159265358979323846 * u2);
    return std::clamp(n * kReactionScatter, -kReactionScatterCut, kReactionScatterCut);
}

void HumanBot::SetFinger(bool down)
{
    if (down == finger_) return;
    if (down)
        engine::EventSystem::Current().PointerDown(ScreenMiddle(), kHumanPointer);
    else
        engine::EventSystem::Current().PointerUp(ScreenMiddle(), kHumanPointer);
    finger_ = down;
}

void HumanBot::Forget()
{
    SetFinger(false);
    decided_ = false;
    waitingSince_ = engine::Time::unscaledTimeAsDouble();
    pendingCount_ = 0;
    dropSeenAt_ = -1;
}

void HumanBot::Release()
{
    Forget();
    dialogs_.Release();
}

void HumanBot::Decide(bool down, double now)
{
    if (down == decided_) return;
    decided_ = down;
    if (!down) waitingSince_ = now;
    if (pendingCount_ == pending_.size()) return;  // a hand cannot follow more changes of mind
    // Actions keep their order: a late one is not overtaken by the next.
    double at = now + kReactionDelay + Scatter();
    if (pendingCount_ > 0) at = std::max(at, pending_[(pendingFirst_ + pendingCount_ - 1) % pending_.size()].at);
    pending_[(pendingFirst_ + pendingCount_) % pending_.size()] = {at, down};
    ++pendingCount_;
}

void HumanBot::RunDueActions(double now)
{
    while (pendingCount_ > 0 && pending_[pendingFirst_].at <= now) {
        SetFinger(pending_[pendingFirst_].down);
        pendingFirst_ = (pendingFirst_ + 1) % pending_.size();
        --pendingCount_;
    }
}

HumanBot::Forecast HumanBot::Foresee() const
{
    // The ball as the player expects it when the decision lands: every drop
    // takes dropTime_, one follows another while the finger is down, a press
    // at rest starts one at once and a drop under way always finishes.
    const double now = engine::Time::unscaledTimeAsDouble();
    bool down = finger_;
    double dropEnd = view_.Dropping() ? std::sqrt(1.0 - view_.DropDone()) * dropTime_ : -1.0;  // < 0: at rest
    // Held between two drops (the next starts with the next physics step).
    if (down && dropEnd < 0) dropEnd = dropTime_;
    int ring = 0;  // the ring the ball rests on or drops through
    const auto passUntil = [&](double until) {
        while (dropEnd >= 0 && dropEnd <= until) {
            ++ring;
            dropEnd = down ? dropEnd + dropTime_ : -1.0;
        }
    };
    for (size_t i = 0; i < pendingCount_; ++i) {
        const Action& action = pending_[(pendingFirst_ + i) % pending_.size()];
        const double at = action.at - now;
        if (at > kReactionDelay) break;
        passUntil(at);
        down = action.down;
        if (down && dropEnd < 0) dropEnd = std::max(at, 0.0) + dropTime_;
    }
    passUntil(kReactionDelay);
    if (dropEnd >= 0) return {ring + 1, dropEnd};
    return {ring, kReactionDelay};
}

bool HumanBot::RingClear(int ring, double from, double to, float margin) const
{
    if (ring >= view_.RingsLeft()) return true;  // below the last ring: the way out
    if (ring >= view_.RingsInSight()) return false;  // too far down to make out
    const SeenRing& seen = view_.Ring(ring);
    const float halfSegment = 180.0f / static_cast<float>(std::max(1, seen.segments));
    // Where the tower turns each obstacle while the ball passes this ring:
    // an arc from its angle at `from` to its angle at `to`.
    const float spin = view_.Spin();
    const float sweepMiddle = spin * static_cast<float>((from + to) * 0.5);
    const float sweepHalf = std::abs(spin) * static_cast<float>((to - from) * 0.5);
    for (int i = 0; i < seen.obstacles; ++i) {
        const float middle = seen.obstacleAngles[static_cast<size_t>(i)] + sweepMiddle;
        if (std::abs(AngleBetween(middle, view_.BallAngle())) <= sweepHalf + halfSegment + margin) return false;
    }
    return true;
}

bool HumanBot::WantsFinger(float margin) const
{
    if (view_.FireSafe()) return true;
    const Forecast f = Foresee();
    for (int k = 0; k < kRingsAhead; ++k) {
        const double start = f.start + k * dropTime_;
        if (!RingClear(f.ring + k, start - kTimingSlack, start + dropTime_ + kTimingSlack, margin)) return false;
    }
    return true;
}

void HumanBot::Step()
{
    const double now = engine::Time::unscaledTimeAsDouble();
    const std::vector<std::string> dialogs = ShowingDialogs();
    if (!dialogs.empty() && dialogs.back() == "DlgGameRevive" && (revivesLeft_ > 0 || reviveTaken_)) {
        Forget();
        if (reviveSeenAt_ < 0) reviveSeenAt_ = now;
        if (!reviveTaken_ && now - reviveSeenAt_ >= kReviveButtonShows) {
            const std::optional<engine::Vector2> at = engine::FindUIScreenPoint("DlgGameRevive/btnRevive");
            if (at) {
                engine::EventSystem::Current().PointerDown(*at, kHumanPointer);
                engine::EventSystem::Current().PointerUp(*at, kHumanPointer);
                reviveTaken_ = true;
                --revivesLeft_;
            }
        }
        return;
    }
    reviveSeenAt_ = -1;
    reviveTaken_ = false;
    if (dialogs_.HandleDialogs() || (Transition::Instance && Transition::Instance->IsFading())) {
        Forget();
        return;
    }
    const PlayerController* ball = PlayerController::instance.Get();
    if (!ball || !ball->isEnabled || !view_.Look(now)) {
        Forget();
        return;
    }
    // The drop time, as the player sees it from one broken ring to the next.
    if (view_.RingChanged()) {
        if (finger_ && dropSeenAt_ >= 0 && now - dropSeenAt_ < 0.5)
            dropTime_ = 0.7 * dropTime_ + 0.3 * (now - dropSeenAt_);
        dropSeenAt_ = finger_ ? now : -1.0;
    }
    RunDueActions(now);
    const bool impatient = !decided_ && now - waitingSince_ >= kPatience;
    Decide(WantsFinger(impatient ? kImpatientMargin : kEdgeMargin), now);
}

}  // namespace Zorbel
