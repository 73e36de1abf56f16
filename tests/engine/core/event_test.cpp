#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"

using namespace engine;

namespace {
// Records what its handlers were called with, as "name:value".
struct Listener {
    std::string name;
    std::vector<std::string>* log;
    void OnA(int v) { log->push_back(name + ":A" + std::to_string(v)); }
    void OnB(int v) { log->push_back(name + ":B" + std::to_string(v)); }
};

struct EventTest : ::testing::Test {
    std::vector<std::string> log;
    Listener x{"x", &log}, y{"y", &log};
    Event<int> event;
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};
}  // namespace

TEST_F(EventTest, HandlersAddedDuringARaiseWaitForTheNextOne) {
    bool added = false;
    event.Add([&](int) {
        // Several at once, so that the list grows past what it held when the raise began.
        if (!added)
            for (int i = 0; i < 8; ++i) event.Add(&y, &Listener::OnA);
        added = true;
    });
    event.Add(&x, &Listener::OnA);
    event.Invoke(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x:A1"}));
    event.Invoke(2);
    EXPECT_EQ(Take().size(), 9u);  // x and the eight added
}

TEST_F(EventTest, HandlersRemovedDuringARaiseAreSkippedThenGone) {
    // The first handler removes a later one, itself, and an earlier one; the rest still run, in order.
    Listener early{"early", &log};
    event.Add(&early, &Listener::OnA);
    event.Add(
        [&](int) {
            event.Remove(&y, &Listener::OnA);
            event.Remove(&early, &Listener::OnA);
            event.Remove(this);
        },
        this);
    event.Add(&y, &Listener::OnA);
    event.Add(&x, &Listener::OnA);
    event.Invoke(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"early:A1", "x:A1"}));
    EXPECT_EQ(event.Count(), 1u);
    event.Invoke(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x:A2"}));
}

TEST_F(EventTest, ANestedRaiseSeesRemovalsAndTheOuterRaiseSkipsThem) {
    int depth = 0;
    event.Add([&](int v) {
        if (depth++ == 0) {
            event.Remove(&y, &Listener::OnA);
            event.Invoke(v + 10);
        }
    });
    event.Add(&x, &Listener::OnA);
    event.Add(&y, &Listener::OnA);
    event.Invoke(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x:A11", "x:A1"}));
    EXPECT_EQ(event.Count(), 2u);
}

TEST_F(EventTest, RemovalTakesExactlyTheObjectAndMethodPair) {
    event.Add(&x, &Listener::OnA);
    event.Add(&x, &Listener::OnB);
    event.Add(&y, &Listener::OnA);
    event.Remove(&x, &Listener::OnA);
    event.Invoke(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x:B1", "y:A1"}));
    // Unknown pairs and keys change nothing.
    Listener z{"z", &log};
    event.Remove(&z, &Listener::OnA);
    event.Remove(&x, &Listener::OnA);
    event.Remove(static_cast<const void*>(&x));  // a key, not the object's handlers
    event.Invoke(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x:B2", "y:A2"}));
}

TEST_F(EventTest, RemovalOfADuplicateTakesTheLastRegistration) {
    event.Add(&x, &Listener::OnA);
    event.Add(&y, &Listener::OnB);
    event.Add(&x, &Listener::OnA);
    event.Remove(&x, &Listener::OnA);
    event.Invoke(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"x:A1", "y:B1"}));
}

TEST_F(EventTest, TheNoOpFirstHandlerOfANotificationStays) {
    // Notifications start with a handler that does nothing, so raising never needs a check.
    Event<int> notification;
    notification.Add([](int) {});
    notification.Invoke(1);
    notification.Add(&x, &Listener::OnA);
    notification.Remove(&x, &Listener::OnA);
    notification.Remove(nullptr);  // no key: nothing to remove
    notification.Remove(&x, &Listener::OnA);
    EXPECT_EQ(notification.Count(), 1u);
    notification.Invoke(2);
    EXPECT_TRUE(Take().empty());
    // An event with no handlers at all raises harmlessly too.
    Event<> empty;
    empty.Invoke();
    EXPECT_FALSE(empty.HasHandlers());
}

TEST_F(EventTest, KeyedFreeHandlersAreRemovedByTheirKey) {
    int a = 0, b = 0;
    const char keyA = 0, keyB = 0;
    event.Add([&](int v) { a += v; }, &keyA);
    event.Add([&](int v) { b += v; }, &keyB);
    event.Remove(&keyA);
    event.Invoke(5);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 5);
}

TEST_F(EventTest, ClearDuringARaiseStopsTheRestAndLeavesItEmpty) {
    event.Add([&](int) { event.Clear(); });
    event.Add(&x, &Listener::OnA);
    event.Invoke(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(event.Count(), 0u);
    event.Add(&y, &Listener::OnA);
    event.Invoke(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"y:A2"}));
}
