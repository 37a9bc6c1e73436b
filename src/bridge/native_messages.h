#pragma once
// Text messages for named scene objects, the way the native host talks to the game.
//
// The host (or its desktop stand-in, or a scenario line) posts a message naming
// a scene object, a receiving operation and a text. Posting is safe from any
// thread (the Android host posts from its own Java thread); delivery happens
// on the main thread when the live bridge calls Deliver in its Update, so a
// message is never handled inside the call that posted it.
//
// A message goes to the first object with that name that has a receiver
// component willing to take messages; one for a missing object is logged and dropped.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
}

namespace Mirelo {

// A component that takes text messages by operation name.
class INativeMessageReceiver {
public:
    virtual ~INativeMessageReceiver() = default;
    // False when the receiver has no operation of that name.
    virtual bool OnNativeMessage(std::string_view method, const std::string& text) = 0;
    // False while the receiver is on its way out: messages pass on to the next object of its name.
    virtual bool TakesNativeMessages() const { return true; }
};

class NativeMessages {
public:
    NativeMessages() = delete;

    static void Send(std::string objectName, std::string method, std::string text);
    // Delivers every message posted before this call, in posting order. Messages
    // posted while delivering wait for the next call. A receiver's failure is
    // logged and the next message still goes out.
    static void Deliver();
    static int PendingCount();
    // Drops everything waiting (tests start clean).
    static void Clear();

    // The object that would receive a message for this name now, or null.
    static engine::GameObject* FindReceiverObject(std::string_view objectName);

private:
    struct Message {
        std::string objectName;
        std::string method;
        std::string text;
    };
    static std::mutex lock_;
    static std::vector<Message> inbox_;
};

}  // namespace Mirelo
