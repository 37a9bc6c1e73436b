/*
 * Checks the queue that carries text messages from native code into the scene. Send only stores a
 * message; Deliver later looks up the object by name and hands the text to its receiver, logging
 * what cannot be delivered. Inbox is that receiver, with special texts that make it throw or send
 * again. The queue is static, so the fixture empties it before and after each test.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bridge/native_messages.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "support/engine_fixture.h"

using engine::GameObject;
using engine::LogLevel;
using Mirelo::NativeMessages;

namespace {

class Inbox : public engine::Component, public Mirelo::INativeMessageReceiver {
public:
    std::vector<std::string> received;
    // Makes the inbox refuse messages, as a receiver about to be removed does.
    bool leaving = false;
    bool TakesNativeMessages() const override { return !leaving; }
    bool OnNativeMessage(std::string_view method, const std::string& text) override
    {
        // False tells the delivery that the operation is unknown, which it logs as a warning.
        if (method != "Take") return false;
        // Thrown before the text is stored, so a failing message leaves nothing in received.
        if (text == "throw") throw std::runtime_error("bad message");
        // Posts to its own name while the delivery is still running.
        if (text == "echo") NativeMessages::Send(gameObject()->name(), "Take", "echoed");
        received.push_back(text);
        return true;
    }
};

class NativeMessageDelivery : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        NativeMessages::Clear();
    }
    void TearDown() override
    {
        NativeMessages::Clear();
        EngineTest::TearDown();
    }
    static Inbox* MakeInbox(const std::string& name, GameObject* parent = nullptr)
    {
        return GameObject::Create(name, parent)->AddComponent<Inbox>();
    }
};

TEST_F(NativeMessageDelivery, AMessageWaitsForTheDeliveryAndThenReachesTheNamedObject)
{
    Inbox* host = MakeInbox("Host");
    Inbox* other = MakeInbox("Other");
    NativeMessages::Send("Host", "Take", "first");
    NativeMessages::Send("Host", "Take", "second");
    EXPECT_TRUE(host->received.empty());

    NativeMessages::Deliver();
    EXPECT_EQ(host->received, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(other->received.empty());
    EXPECT_EQ(NativeMessages::PendingCount(), 0);
}

TEST_F(NativeMessageDelivery, ObjectsBelowTheRootsAreFoundByName)
{
    GameObject* root = GameObject::Create("Root");
    Inbox* nested = MakeInbox("Host", root);
    NativeMessages::Send("Host", "Take", "deep");
    NativeMessages::Deliver();
    EXPECT_EQ(nested->received, (std::vector<std::string>{"deep"}));
}

TEST_F(NativeMessageDelivery, MessagesForMissingObjectsOrOperationsAreLoggedAndDropped)
{
    engine::LogCapture log;
    MakeInbox("Host");
    NativeMessages::Send("Nobody", "Take", "lost");
    NativeMessages::Send("Host", "Unknown", "lost");
    NativeMessages::Deliver();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Nobody"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Unknown"), 1);
    // Messages that found no taker are dropped, not kept for another try.
    EXPECT_EQ(NativeMessages::PendingCount(), 0);
}

TEST_F(NativeMessageDelivery, AFailingReceiverIsLoggedAndTheNextMessageStillArrives)
{
    engine::LogCapture log;
    Inbox* host = MakeInbox("Host");
    NativeMessages::Send("Host", "Take", "throw");
    NativeMessages::Send("Host", "Take", "after");
    NativeMessages::Deliver();
    EXPECT_EQ(log.Count(LogLevel::Error, "bad message"), 1);
    EXPECT_EQ(host->received, (std::vector<std::string>{"after"}));
}

TEST_F(NativeMessageDelivery, MessagesSentWhileDeliveringWaitForTheNextDelivery)
{
    Inbox* host = MakeInbox("Host");
    NativeMessages::Send("Host", "Take", "echo");
    // One delivery handles only what was waiting when it began. If it also took new messages, a
    // receiver that keeps answering itself could hold it up for ever.
    NativeMessages::Deliver();
    EXPECT_EQ(host->received, (std::vector<std::string>{"echo"}));
    NativeMessages::Deliver();
    EXPECT_EQ(host->received, (std::vector<std::string>{"echo", "echoed"}));
}

TEST_F(NativeMessageDelivery, AReceiverOnItsWayOutPassesMessagesToTheNextObjectOfItsName)
{
    // Made first and so found first by name, which makes the lookup pass over it to reach the
    // second object.
    Inbox* leaving = MakeInbox("Host");
    Inbox* staying = MakeInbox("Host");
    leaving->leaving = true;
    EXPECT_EQ(NativeMessages::FindReceiverObject("Host"), staying->gameObject());
    NativeMessages::Send("Host", "Take", "kept");
    NativeMessages::Deliver();
    EXPECT_EQ(staying->received, (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(leaving->received.empty());
}

TEST_F(NativeMessageDelivery, OtherThreadsMayPostAndEverythingArrivesInOrderOnTheMainThread)
{
    Inbox* host = MakeInbox("Host");
    std::thread poster([] {
        for (int i = 0; i < 200; ++i) NativeMessages::Send("Host", "Take", std::to_string(i));
    });
    // Joined before the delivery, so all 200 messages are in the queue and one Deliver() must
    // bring them all.
    poster.join();
    NativeMessages::Deliver();
    // Stops the test here on a wrong count, so the loop below cannot index past the end.
    ASSERT_EQ(host->received.size(), 200u);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(host->received[i], std::to_string(i));
}

}  // namespace
