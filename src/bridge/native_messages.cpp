/*
 * Queues text messages from any thread and hands them out in batches on the thread that calls
 * Deliver. Posting only appends to the inbox under the lock; delivery takes the whole inbox, then
 * finds each message's object in the current scene and calls its receiver with the lock released.
 * The lookup is made afresh for each message, so an earlier message may create or destroy the
 * target of a later one.
 */
#include "bridge/native_messages.h"

#include <exception>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace Mirelo {

std::mutex NativeMessages::lock_;
std::vector<NativeMessages::Message> NativeMessages::inbox_;

namespace {

// Skips components that are being destroyed or unwilling at this moment, so the answer can change
// between two calls.
INativeMessageReceiver* ReceiverOn(const engine::GameObject& object)
{
    for (const auto& c : object.Components())
        if (auto* r = dynamic_cast<INativeMessageReceiver*>(c.get());
            r && !c->IsDestroying() && r->TakesNativeMessages())
            return r;
    return nullptr;
}

// Depth first, parent before children. An object being destroyed hides its whole subtree, while a
// namesake without a willing receiver does not end the search.
engine::GameObject* FindIn(engine::GameObject* object, std::string_view name)
{
    if (object->IsDestroying()) return nullptr;
    if (object->name() == name && ReceiverOn(*object)) return object;
    for (int i = 0; i < object->ChildCount(); ++i)
        if (engine::GameObject* found = FindIn(object->GetChild(i), name)) return found;
    return nullptr;
}

}  // namespace

void NativeMessages::Send(std::string objectName, std::string method, std::string text)
{
    std::lock_guard<std::mutex> guard(lock_);
    inbox_.push_back({std::move(objectName), std::move(method), std::move(text)});
}

int NativeMessages::PendingCount()
{
    std::lock_guard<std::mutex> guard(lock_);
    return static_cast<int>(inbox_.size());
}

void NativeMessages::Clear()
{
    std::lock_guard<std::mutex> guard(lock_);
    inbox_.clear();
}

engine::GameObject* NativeMessages::FindReceiverObject(std::string_view objectName)
{
    for (const auto& root : engine::Scene::Current().Roots())
        if (engine::GameObject* found = FindIn(root.get(), objectName)) return found;
    return nullptr;
}

void NativeMessages::Deliver()
{
    // A receiver may post again (or deliver again) while we walk this batch: it
    // works on its own list, and what it posts lands in the inbox for next time.
    std::vector<Message> batch;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (inbox_.empty()) return;
        // The lock must end with this block: a receiver that calls Send would otherwise wait for a
        // mutex its own thread holds.
        batch.swap(inbox_);
    }
    for (Message& m : batch) {
        engine::GameObject* object = FindReceiverObject(m.objectName);
        if (!object) {
            engine::Log::Warning("Native message for missing object " + m.objectName + ": " + m.method);
            continue;
        }
        try {
            if (!ReceiverOn(*object)->OnNativeMessage(m.method, m.text))
                engine::Log::Warning("Native message to " + m.objectName + " has no receiver " + m.method);
        } catch (const std::exception& e) {
            engine::Log::Error("Exception in " + m.objectName + "." + m.method + ": " + e.what());
        } catch (...) {
            engine::Log::Error("Exception in " + m.objectName + "." + m.method);
        }
    }
}

}  // namespace Mirelo
