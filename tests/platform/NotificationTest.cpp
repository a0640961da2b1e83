/*
 * Checks the order in which a Notification calls its handlers and what happens when they change
 * the list or raise it again during a raise. Handlers are removed by the id from Add, or by a
 * Subscription when its scope ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Notification.h"

using namespace shark;

TEST(Notification, RaisesHandlersInOrderAndEmptyRaiseDoesNothing) {
    Notification<int> n;
    n.Raise(1);  // nobody listening
    std::vector<std::string> calls;
    const auto a = n.Add([&](int v) { calls.push_back("a" + std::to_string(v)); });
    n.Add([&](int v) { calls.push_back("b" + std::to_string(v)); });
    // An empty handler is not stored, and its id is 0.
    EXPECT_EQ(n.Add(nullptr), 0u);
    n.Raise(2);
    n.Remove(a);
    n.Remove(a);
    n.Remove(12345);
    n.Raise(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a2", "b2", "b3"}));
    EXPECT_EQ(n.Count(), 1u);
}

TEST(Notification, HandlersMayAddAndRemoveWhileItIsRaised) {
    Notification<> n;
    std::vector<std::string> calls;
    HandlerId self = 0, victim = 0;
    bool nestedOnce = false;
    self = n.Add([&] {
        calls.push_back("self");
        n.Remove(self);    // removes itself
        n.Remove(victim);  // and one that has not run yet in this raise
        n.Add([&] { calls.push_back("added"); });
    });
    victim = n.Add([&] { calls.push_back("victim"); });
    n.Add([&] {
        calls.push_back("nested");
        if (!std::exchange(nestedOnce, true)) n.Raise();  // a re-entrant raise sees the handler added above
    });
    n.Raise();
    // The outer raise runs self, skips the removed victim and reaches nested. The inner raise then
    // runs nested and added. The outer one does not call added, which joined after it had begun.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "nested", "nested", "added"}));
    calls.clear();
    n.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"nested", "added"}));
    EXPECT_EQ(n.Count(), 2u);
}

TEST(Notification, SubscriptionRemovesItsHandlerWhenItEnds) {
    Notification<> n;
    int calls = 0;
    {
        Subscription<> s(n, [&] { ++calls; });
        n.Raise();
        // Moving hands over the duty to remove the handler, so it stays registered once and is
        // removed once.
        Subscription<> moved = std::move(s);
        EXPECT_FALSE(s.Active());
        n.Raise();
    }
    n.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(n.Empty());
}
