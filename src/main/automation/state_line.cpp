/*
 * Reads the live game through its global instances and puts its state into one JSON line.
 * MakeStateLine gathers the ball's state, the showing dialogs, toasts, host calls and errors, with
 * plain defaults where a screen, ball or host is absent. Errors arrive through a log sink that
 * ErrorCollector holds for its lifetime; each state line takes them away, so it lists those since
 * the line before.
 */
#include "main/automation/state_line.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "app/activity_stack.h"
#include "app/toast.h"
#include "app/ui_dialog.h"
#include "bridge/mirelo_plat_desktop.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/preference_store.h"
#include "engine/ui/text.h"
#include "game/ball/player_controller.h"
#include "game/progress/storage_zorbel.h"
#include "game/screen/zorbel_activity.h"
#include "game/tower/level_controller.h"
#include "game/tower/platform.h"
#include "nlohmann/json.hpp"

namespace Zorbel {
namespace {

std::string DemangledClassName(const UIDialog& dialog)
{
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it must go back through free and not delete.
    // If it fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(dialog).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(dialog).name();
    // Keeps what follows the last "::", so "A::B" gives "B".
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// Named once per dialog class: the bots ask for the names every frame a dialog shows.
const std::string& ClassName(const UIDialog& dialog)
{
    // Elements of an unordered_map stay where they are when it grows, so the pointers
    // ShowingDialogs hands out remain good. Erasing entries would break that.
    static std::unordered_map<std::type_index, std::string> names;
    const std::type_index type(typeid(dialog));
    auto found = names.find(type);
    if (found == names.end()) found = names.emplace(type, DemangledClassName(dialog)).first;
    return found->second;
}

}  // namespace

ErrorCollector::ErrorCollector()
{
    // The sink captures this object's address, hence the deleted copying and the removal in the
    // destructor.
    sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view line) {
        if (level != engine::LogLevel::Error) return;
        // Counts past the limit below: after 130 errors between two dumps, total_ has risen by 130
        // but lines_ holds the first 100.
        ++total_;
        if (lines_.size() < 100) lines_.emplace_back(line);
    });
}

ErrorCollector::~ErrorCollector() { engine::Log::RemoveSink(sink_); }

std::vector<std::string> ErrorCollector::Take()
{
    std::vector<std::string> out;
    // The swap leaves lines_ empty, with room for 100 new lines; total_ is not reset.
    out.swap(lines_);
    return out;
}

std::string BallStateName()
{
    PlayerController* ball = PlayerController::instance.Get();
    if (!ball) return "waiting";
    // Tested before isGameStarted, so a disabled ball counts as a finished run. An empty platform
    // queue then means won; a missing tower gives "dead".
    if (!ball->isEnabled) {
        LevelController* tower = ball->levelController.Get();
        return tower && tower->PlatformsQueueCount() == 0 ? "won" : "dead";
    }
    if (!ball->isGameStarted) return "waiting";
    return ball->mouseDown ? "smashing" : "resting";
}

bool AnyDialogShowing()
{
    ZorbelActivity* screen = ZorbelActivity::Instance.Get();
    engine::GameObject* container = screen ? screen->GetDlgMgr() : nullptr;
    if (!container) return false;
    // Each child of the container is a dialog's root, and the dialog component sits on that root's
    // first child. Roots with no child are passed over. ShowingDialogs walks the same layout, so a
    // change to it concerns both.
    for (int i = 0; i < container->ChildCount(); ++i) {
        engine::GameObject* root = container->GetChild(i);
        if (!root || root->ChildCount() == 0) continue;
        auto* dialog = root->GetChild(0)->GetComponent<UIDialog>();
        if (dialog && dialog->Showing) return true;
    }
    return false;
}

void ShowingDialogs(std::vector<const std::string*>& names)
{
    // clear keeps the vector's storage, which is why a caller that passes the same list each frame
    // avoids new allocations.
    names.clear();
    ZorbelActivity* screen = ZorbelActivity::Instance.Get();
    engine::GameObject* container = screen ? screen->GetDlgMgr() : nullptr;
    if (!container) return;
    for (int i = 0; i < container->ChildCount(); ++i) {
        engine::GameObject* root = container->GetChild(i);
        if (!root || root->ChildCount() == 0) continue;
        auto* dialog = root->GetChild(0)->GetComponent<UIDialog>();
        if (dialog && dialog->Showing) names.push_back(&ClassName(*dialog));
    }
}

std::vector<std::string> ShowingDialogs()
{
    // Copies the names, so the caller's list does not depend on the cache.
    std::vector<const std::string*> showing;
    ShowingDialogs(showing);
    std::vector<std::string> names;
    for (const std::string* name : showing) names.push_back(*name);
    return names;
}

std::vector<std::string> ToastTexts()
{
    std::vector<std::string> texts;
    ToastMgr* mgr = ToastMgr::Instance.Get();
    if (!mgr) return texts;
    std::vector<UIToast*> toasts;
    mgr->gameObject()->GetComponentsInChildren<UIToast>(toasts);
    // A toast without a label is left out, so there can be fewer texts than toasts.
    for (UIToast* toast : toasts)
        if (engine::Text* label = toast->label.Get()) texts.push_back(label->text());
    return texts;
}

std::string MakeStateLine(ErrorCollector& errors)
{
    // What the line reports is saved first: a kill right after it loses none of it.
    engine::PreferenceStore::CommitCurrent();
    nlohmann::json line;
    // Rounded to four decimals, so 1.234567 is written as 1.2346; combo below is rounded the same
    // way.
    line["t"] = std::round(engine::Time::unscaledTimeAsDouble() * 10000.0) / 10000.0;
    line["frame"] = engine::Time::frameCount();
    line["level"] = ZorbelActivity::CurrentLevelIndex();
    line["score"] = ZorbelActivity::Score();
    line["best"] = ZorbelActivity::BestScore();
    line["coins"] = StorageZorbel::GetCoin();
    line["keys"] = StorageZorbel::GetKeys();
    line["keyProgress"] = StorageZorbel::GetKeyProgress();
    line["skin"] = StorageZorbel::GetActorIndex();
    line["owned"] = StorageZorbel::GetActorList();  // the skins owned, as saved
    PlayerController* ball = PlayerController::instance.Get();
    // The tower is reached through the ball, so without a ball platforms is 0 and next is -1.
    LevelController* tower = ball ? ball->levelController.Get() : nullptr;
    line["platforms"] = tower ? tower->PlatformsQueueCount() : 0;
    Platform* next = tower ? tower->NextPlatform() : nullptr;
    line["next"] = next ? next->platformIndex : -1;
    line["ball"] = BallStateName();
    line["fire"] = ball ? ball->isComboReached : false;
    line["combo"] = ball ? std::round(static_cast<double>(ball->comboTimer) * 10000.0) / 10000.0 : 0.0;
    line["dialogs"] = ShowingDialogs();
    line["toasts"] = ToastTexts();
    // Made an array from the start: a default json value is null, and a line without calls has to
    // show an empty list.
    nlohmann::json calls = nlohmann::json::array();
    if (Mirelo::MireloPlatDesktop* host = Mirelo::MireloPlatDesktop::Active())
        for (const Mirelo::HostCall& call : host->TakeCalls())
            calls.push_back({{"seq", call.seq}, {"method", call.method}, {"args", call.args}});
    line["hostCalls"] = calls;
    // Taken late on purpose of order: an error logged by the commit or the reads above still
    // appears in this line.
    line["errors"] = errors.Take();
    // Log lines and saved texts may hold bytes that are not UTF-8 (a stray byte
    // from the host, a quote cut inside a character): they are replaced, so the
    // state line itself can never fail.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Zorbel
