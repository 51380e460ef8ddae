/*
 * Raises events whose listeners add and remove listeners, themselves included, in the middle of
 * the raise, and removes ids that are not registered. The recorded calls show which listeners
 * still run.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

using Engine::Event;
using Engine::ListenerId;

TEST(EventTest, ListenersMayRemoveThemselvesAndOthersWhileRaised)
{
    Event<int> e;
    std::vector<std::string> calls;
    // Both are declared ahead because the first listener captures them by reference, and later
    // gets its id only after that listener has been added.
    ListenerId self = 0, later = 0;
    self = e.Add(
        [&](int v)
        {
            calls.push_back("self" + std::to_string(v));
            e.Remove(self);
            e.Remove(later);
        });
    e.Add(
        [&](int v)
        {
            calls.push_back("added-during" + std::to_string(v));
            e.Add([&](int w) { calls.push_back("new" + std::to_string(w)); });
        });
    later = e.Add([&](int v) { calls.push_back("later" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "added-during1"}))
        << "a listener removed during the raise is not called; one added is not called yet";
    calls.clear();
    e.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"added-during2", "new2"}));
}

TEST(EventTest, RemovingUnknownIdIsHarmless)
{
    Event<> e;
    int n = 0;
    auto id = e.Add([&] { ++n; });
    e.Remove(id + 100);
    e.Remove(id);
    e.Remove(id);
    e.Invoke();
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(e.Empty());
}
