/*
 * Keeps the list of pages and decides which one is active. Pages call in from their own create,
 * resume and finish hooks, and the stack answers by calling OnPause or OnResume on others, so
 * calls nest between the two classes. Entries are handles that may come back null, hence the check
 * before each use. A finishing page must report OnActivityFinish first and OnActivityDestroy after
 * it.
 */
#include "app/activity_stack.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "app/activity.h"
#include "engine/core/log.h"
#include "engine/core/static_resets.h"

namespace {
const engine::StaticReset kReset("ActivityStack", [] { ActivityStack::ResetStatics(); });
}  // namespace

void ActivityStack::Awake() { Instance = this; }

void ActivityStack::OnDestroy()
{
    // Clears the shared handle only if it still names this stack, so a replacement that has
    // already woken up stays registered.
    if (Instance == this) Instance = nullptr;
}

std::string ActivityStack::Describe(const engine::Component* component)
{
    if (!component) return "null";
    const char* raw = typeid(*component).name();
    int status = 0;
    // __cxa_demangle returns malloc memory, hence the std::free deleter. If it fails, the raw type
    // name is used instead.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    const std::string type = status == 0 && readable ? readable.get() : raw;
    const std::string name = component->gameObject() ? component->gameObject()->name() : std::string("null");
    return name + " (" + type + ")";
}

size_t ActivityStack::HashCode() const { return static_cast<size_t>(InstanceId()); }

void ActivityStack::OnActivityCreate(Activity* ctx)
{
    stack.emplace_back(ctx);
    engine::Log::Info("OnActivityCreate  " + Describe(ctx) + "   " + std::to_string(HashCode())
        + "  Length: " + std::to_string(stack.size()));
}

void ActivityStack::OnActivityResume(Activity* ctx)
{
    // Index loop: pausing a page can run its hooks, which may touch the stack.
    for (size_t i = 0; i < stack.size(); ++i) {
        Activity* entry = stack[i].Get();
        if (entry && entry != ctx && !entry->Finishing) entry->OnPause();
    }
}

void ActivityStack::OnActivityPause(Activity*) {}

void ActivityStack::OnActivityFinish(Activity* ctx)
{
    // With pages [A, B], B finishing resumes A. If A finishes while B is on top, or A is alone,
    // nothing is resumed.
    if (stack.size() > 1 && stack.back().Get() == ctx)
        if (Activity* below = stack[stack.size() - 2].Get()) below->OnResume();
}

void ActivityStack::OnActivityDestroy(Activity* ctx)
{
    // Handles are compared by the object they resolve to, and a page that was never registered is
    // simply not found.
    auto it
        = std::find_if(stack.begin(), stack.end(), [ctx](const engine::Handle<Activity>& h) { return h.Get() == ctx; });
    if (it != stack.end()) stack.erase(it);
}

void ActivityStack::OnOrientationChange(bool horizontal)
{
    for (size_t i = 0; i < stack.size(); ++i)
        if (Activity* entry = stack[i].Get()) entry->OnOrientationChange(horizontal);
}

void ActivityStack::OnCoinChanged()
{
    Activity* page = current.Get();
    if (page && !page->Finishing) page->OnCoinChange();
}
