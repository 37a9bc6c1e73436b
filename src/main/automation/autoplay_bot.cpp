#include "main/automation/autoplay_bot.h"

#include <vector>

#include "engine/core/time.h"
#include "engine/ui/event_system.h"
#include "engine/ui/screen.h"
#include "engine/ui/ui_find.h"
#include "game/ball/player_controller.h"
#include "game/screen/transition.h"
#include "game/tower/level_controller.h"
#include "main/automation/state_line.h"

namespace Zorbel {
namespace {

// The bot's finger is its own: scenario presses use pointer 0.
constexpr int kBotPointer = 7;

engine::Vector2 ScreenMiddle()
{
    return {static_cast<float>(engine::Screen::width()) * 0.5f, static_cast<float>(engine::Screen::height()) * 0.5f};
}

bool Tap(const char* path)
{
    const std::optional<engine::Vector2> at = engine::FindUIScreenPoint(path);
    if (!at) return false;
    engine::EventSystem::Current().PointerDown(*at, kBotPointer);
    engine::EventSystem::Current().PointerUp(*at, kBotPointer);
    return true;
}

}  // namespace

void AutoplayBot::PressFinger()
{
    engine::EventSystem::Current().PointerDown(ScreenMiddle(), kBotPointer);
    holding_ = true;
    heldSince_ = engine::Time::unscaledTimeAsDouble();
    heldPlatforms_ = -1;
}

void AutoplayBot::LiftFinger()
{
    engine::EventSystem::Current().PointerUp(ScreenMiddle(), kBotPointer);
    holding_ = false;
}

void AutoplayBot::Release()
{
    if (holding_) LiftFinger();
    shownSince_.clear();
}

bool AutoplayBot::HandleDialogs()
{
    // In play nothing shows and nothing is remembered: done without naming anything.
    if (shownSince_.empty() && !AnyDialogShowing()) return false;
    const double now = engine::Time::unscaledTimeAsDouble();
    std::vector<const std::string*>& dialogs = showing_;
    ShowingDialogs(dialogs);
    for (auto it = shownSince_.begin(); it != shownSince_.end();) {
        bool showing = false;
        for (const std::string* d : dialogs) showing |= *d == it->first;
        it = showing ? std::next(it) : shownSince_.erase(it);
    }
    for (const std::string* d : dialogs) shownSince_.try_emplace(*d, now);
    if (dialogs.empty()) return false;

    const std::string& top = *dialogs.back();
    const double shown = now - shownSince_[top];
    if (top == "DlgGameRevive") {
        // Declined as soon as the skip button (the dialog's btnPass) shows; never the advert.
        Tap("DlgGameRevive/btnPass");
        return true;
    }
    const bool result = top == "DlgGameWin" || top == "DlgGameOver";
    if (result && dialogs.size() == 1) {
        if (shown >= kResultDialogWait) engine::EventSystem::Current().BackKey();
    } else if (shown >= kUpperDialogWait) {
        if (!Tap((top + "/btnSkip").c_str())) engine::EventSystem::Current().BackKey();
        shownSince_[top] = now;  // give the dialog time to close before trying again
    }
    return true;
}

void AutoplayBot::Step()
{
    if (HandleDialogs() || (Transition::Instance && Transition::Instance->IsFading())) {
        if (holding_) LiftFinger();
        return;
    }
    PlayerController* ball = PlayerController::instance.Get();
    LevelController* tower = ball ? ball->levelController.Get() : nullptr;
    Platform* next = tower ? tower->NextPlatform() : nullptr;
    if (!ball || !ball->isEnabled || !next) {
        if (holding_) LiftFinger();
        return;
    }
    const bool danger = !ball->isComboReached && ball->CheckPlatformGround(next);
    if (holding_) {
        const double now = engine::Time::unscaledTimeAsDouble();
        const int platforms = tower->PlatformsQueueCount();
        if (platforms != heldPlatforms_) {
            heldPlatforms_ = platforms;
            heldSince_ = now;
        }
        // Nothing smashed for a while under a held finger: the press was lost
        // (a fading dialog took it, say). Let go; the next look presses again.
        if (danger || now - heldSince_ >= kStuckHold) LiftFinger();
        return;
    }
    // A press during a drop would start a fresh count that dies on an obstacle
    // at once: wait for the drop to land first.
    const bool dropping = ball->movementTween.IsActive() && !ball->movementTween.IsComplete();
    if (!danger && !dropping) PressFinger();
}

}  // namespace Zorbel
