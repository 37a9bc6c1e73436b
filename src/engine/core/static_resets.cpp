#include "engine/core/static_resets.h"

#include <vector>

#include "engine/core/loop.h"
#include "engine/core/resources.h"
#include "engine/core/routine_scheduler.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {
namespace {

struct Entry {
    const char* name;
    StaticResets::ResetFn reset;
};

// Built on first use, so registrations from other files' static
// initialisers never meet an unconstructed list.
std::vector<Entry>& Entries()
{
    static std::vector<Entry> entries;
    return entries;
}

}  // namespace

void StaticResets::Register(const char* name, ResetFn reset) { Entries().push_back({name, reset}); }

void StaticResets::ResetAll()
{
    Scene::Current().Clear();
    for (const Entry& entry : Entries()) entry.reset();
    Resources::Reset();
    RoutineScheduler::Get().Reset();
    FrameLoop::Main().Reset();
    Time::Reset();
}

int StaticResets::Count() { return static_cast<int>(Entries().size()); }

}  // namespace engine
