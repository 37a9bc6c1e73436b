/*
 * Checks which listeners an event calls when the list changes, both between raises and in the
 * middle of one.
 */
#include <gtest/gtest.h>

#include "engine/core/event.h"

TEST(MulticastEvent, CallsListenersInOrderAndToleratesChangesWhileRaising)
{
    engine::Event<int> event;
    std::vector<int> seen;
    int second = 0;
    event.Add([&](int v) { seen.push_back(v); });
    second = event.Add([&](int v) { seen.push_back(v * 10); });
    bool added = false;
    event.Add([&](int v) {
        seen.push_back(v * 100);
        if (!added) event.Add([&](int) { seen.push_back(-1); });  // called from the next raise on
        added = true;
    });
    event.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 100}));
    event.Remove(second);
    seen.clear();
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 200, -1}));
    // Three added at first, one removed, one added during the first raise: 3 - 1 + 1 = 3.
    EXPECT_EQ(event.Count(), 3);
}

TEST(MulticastEvent, AListenerRemovedDuringARaiseIsNotCalledAfterwards)
{
    engine::Event<> event;
    int later = 0, calls = 0;
    event.Add([&] { event.Remove(later); });
    // The first listener captured this variable by reference, so it sees the id assigned here.
    later = event.Add([&] { ++calls; });
    event.Invoke();
    EXPECT_EQ(calls, 0);
}
