/*
 * Counts level results and writes a JSON line of memory and object counts after every so many. The
 * screen's result event reaches OnResult, which only marks a line as due; AfterFrame writes it
 * once the screen's runStartFrame has changed. The listener holds this object's address, so the
 * report must stay in place from Open until its destructor removes the listener.
 */
#include "main/automation/soak_report.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "audio/sound_mgr.h"
#include "bridge/mirelo_plat_desktop.h"
#include "engine/core/game_object.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/tween/tween_manager.h"
#include "game/screen/player_hit_particle.h"
#include "game/screen/zorbel_activity.h"
#include "game/tower/level_controller.h"
#include "nlohmann/json.hpp"

namespace Zorbel {
namespace {

// Resident memory in kB as the kernel counts it; 0 where /proc is missing.
long long ResidentKb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    // The number follows the six characters of the label. atoll skips the blanks and stops at the
    // unit, so "VmRSS:   51200 kB" gives 51200.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atoll(line.c_str() + 6);
    return 0;
}

// The bounce splashes: their pool lives on the ball model, which a skin change swaps.
void CountSplashes(int& pools, int& splashes)
{
    pools = 0;
    splashes = 0;
    // Searches from every root, so the sums cover all pools found in the scene and not just one
    // ball's.
    for (const auto& root : engine::Scene::Current().Roots()) {
        for (PlayerHitParticle* effect : root->GetComponentsInChildren<PlayerHitParticle>(true)) {
            ++pools;
            if (const auto* pool = effect->Pool()) splashes += static_cast<int>(pool->pooledObjects.size());
        }
    }
}

// Objects and enabled components inside the tower: how many a level holds
// depends on its platforms, so the soak weighs them apart from the rest.
void CountTower(int& objects, int& components)
{
    objects = 0;
    components = 0;
    ZorbelActivity* screen = ZorbelActivity::Instance.Get();
    LevelController* tower = screen ? screen->levelController.Get() : nullptr;
    engine::GameObject* container = tower ? tower->platformsContainer.Get() : nullptr;
    // With no screen, tower or container both counts stay 0.
    if (!container) return;
    // Walks the tree with a list of objects still to visit. The container counts as well: one with
    // three childless children gives 4.
    std::vector<engine::GameObject*> open{container};
    while (!open.empty()) {
        engine::GameObject* object = open.back();
        open.pop_back();
        ++objects;
        for (int i = 0; i < object->ChildCount(); ++i) open.push_back(object->GetChild(i));
    }
    for (engine::Component* c : container->GetComponentsInChildren<engine::Component>(false))
        if (c->isActiveAndEnabled()) ++components;
}

}  // namespace

bool SoakReport::Open(int every, const std::string& path, ZorbelActivity* screen, std::string& error)
{
    // Being switched off is no error. No listener is added then, so due_ stays false and
    // AfterFrame never reaches the null file_.
    if (every <= 0 || !screen) return true;
    if (path.empty()) {
        file_ = stderr;
    } else {
        file_ = std::fopen(path.c_str(), "w");
        if (!file_) {
            error = "cannot write the soak report '" + path + "'";
            return false;
        }
        // Keeps the destructor from closing standard error, which the report only borrows.
        ownsFile_ = true;
    }
    every_ = every;
    screen_ = screen;
    // Added last, so that OnResult finds every_ above 0 for its division and screen_ set.
    listener_ = screen->onLevelResult.Add([this](const char*) { OnResult(); });
    return true;
}

SoakReport::~SoakReport()
{
    if (ZorbelActivity* s = screen_.Get()) s->onLevelResult.Remove(listener_);
    if (ownsFile_) std::fclose(file_);
}

void SoakReport::OnResult()
{
    // With every_ at 10, the results 10, 20 and 30 make a line due.
    if (++results_ % every_ != 0) return;
    due_ = true;
    // Marks the run that just ended; AfterFrame waits for a different value.
    endedRunStart_ = screen_->runStartFrame;
}

void SoakReport::AfterFrame()
{
    ZorbelActivity* screen = screen_.Get();
    // due_ is a flag and not a count: if a second line falls due before the next run starts, the
    // two become one, carrying the latest results_.
    if (!due_ || !screen || screen->runStartFrame == endedRunStart_) return;
    due_ = false;
    std::fputs((MakeLine(results_) + "\n").c_str(), file_);
    // Output is buffered, so a full disk may show only at the flush. The first message is kept,
    // and EIO stands in when errno is 0.
    if ((std::fflush(file_) != 0 || std::ferror(file_)) && writeError_.empty())
        writeError_ = "writing the soak report failed: " + std::string(std::strerror(errno ? errno : EIO));
}

std::string SoakReport::MakeLine(int levels)
{
    const engine::TweenManager& tweens = engine::TweenManager::Instance();
    const engine::Scene& scene = engine::Scene::Current();
    int platformPool = 0;
    // Each step may be missing, between screens for instance, and the pool size is then reported
    // as 0.
    if (ZorbelActivity* screen = ZorbelActivity::Instance.Get())
        if (LevelController* tower = screen->levelController.Get())
            if (tower->platformPool) platformPool = static_cast<int>(tower->platformPool->pooledObjects.size());
    int splashPools = 0, splashes = 0;
    CountSplashes(splashPools, splashes);
    int towerObjects = 0, towerComponents = 0;
    CountTower(towerObjects, towerComponents);

    nlohmann::json line;
    line["soak"] = levels;
    line["rss_kb"] = ResidentKb();
    line["tweens"] = tweens.ActiveTweens();
    line["sequences"] = tweens.ActiveSequences();
    line["tween_slots"] = tweens.SlotCapacity();
    line["objects"] = scene.ObjectCount();
    line["enabled_components"] = scene.EnabledComponentCount();
    line["tower_objects"] = towerObjects;
    line["tower_components"] = towerComponents;
    line["routines"] = engine::RoutineScheduler::Get().RunningCount();
    line["sound_players"] = SoundMgr::Players().size();
    line["sound_paths"] = SoundMgr::PathCount();
    const Mirelo::MireloPlatDesktop* host = Mirelo::MireloPlatDesktop::Active();
    line["host_calls"] = host ? host->Calls().size() : 0;
    line["platform_pool"] = platformPool;
    line["splash_pools"] = splashPools;
    line["splash_pool"] = splashes;
    return line.dump();
}

}  // namespace Zorbel
