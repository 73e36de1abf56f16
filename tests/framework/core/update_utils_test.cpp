/*
 * Drives the once-a-second tick of UpdateManager, the delayed calls of Utils and its symbol and
 * random helpers by stepping an Engine by hand. Ticker notes the frame number of every tick, so a
 * test can compare whole frame lists instead of mere counts. Tests that need frames, objects or
 * seeded random numbers build their Engine first, and every later step advances the same clock
 * that the managers read.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Engine.h"
#include "framework/core/UpdateManager.h"
#include "framework/core/Utils.h"

using namespace engine;
using namespace TarnFramework;

namespace {
class Ticker : public UpdatableBehaviour {
  public:
    std::vector<int64_t> frames;
    void OnUpdate() override { frames.push_back(Time::frameCount()); }
};
}  // namespace

TEST(UpdateManagerTest, TicksOnFirstFrameThenOncePerSecondDroppingTheExcess) {
    Engine engine;
    Ticker* t = GameObject::Create("t")->AddComponent<Ticker>();
    EXPECT_EQ(t->frames, (std::vector<int64_t>{0}));  // on activation
    // After the tick at frame 5 the sum is 1.2. Dropping the 0.2 left over puts the next tick at
    // frame 9; carrying it over would give 0.2 + 0.3 x 3 = 1.1 and a tick at frame 8.
    for (int i = 0; i < 9; ++i) engine.Step(0.3f);
    // Frame 1 ticks at once; then 0.3 x 4 >= 1 at frames 5 and 9.
    EXPECT_EQ(t->frames, (std::vector<int64_t>{0, 1, 5, 9}));
}

TEST(UpdateManagerTest, NoTickWhileTimeIsStoppedAndNoneAfterDeactivation) {
    Engine engine;
    Ticker* t = GameObject::Create("t")->AddComponent<Ticker>();
    engine.Step(0.1f);
    t->frames.clear();
    engine.time().timeScale = 0;
    // Thirty steps of 0.1 s are three seconds, enough for several ticks if stopped time were
    // counted.
    for (int i = 0; i < 30; ++i) engine.Step(0.1f);
    EXPECT_TRUE(t->frames.empty());
    engine.time().timeScale = 1;
    t->gameObject()->SetActive(false);
    for (int i = 0; i < 30; ++i) engine.Step(0.1f);
    EXPECT_TRUE(t->frames.empty());
    // Deactivation takes the receiver off the list rather than just skipping it.
    EXPECT_EQ(UpdateManager::Instance()->receiverCount(), 0u);
}

TEST(UpdateManagerTest, RemoveEventRemovesTheLastMatchingRegistrationOnly) {
    Engine engine;
    UpdateManager* m = UpdateManager::Instance();
    int a = 0, b = 0;
    int keyA = 0, keyB = 0;
    m->AddEvent([&] { ++a; }, &keyA);
    m->AddEvent([&] { ++b; }, &keyB);
    m->AddEvent([&] { a += 10; }, &keyA);
    // Two registrations share keyA. Removing the later one leaves `++a`, so a ends at 1; removing
    // the first would give 10, and removing both 0.
    m->RemoveEvent(&keyA);
    int unknown = 0;
    m->RemoveEvent(&unknown);
    engine.Step(0.01f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST(DelayInvokeTest, ScaledWaitsForGameTimeUnscaledDoesNot) {
    Engine engine;
    Ticker* owner = GameObject::Create("o")->AddComponent<Ticker>();
    int scaled = 0, unscaled = 0;
    Utils::DelayInvoke(owner, 0.5f, [&] { ++scaled; });
    Utils::DelayInvoke(
        owner, 0.5f, [&] { ++unscaled; }, true);
    engine.time().timeScale = 0;
    // One second of real time is twice the delay, yet the scaled clock has not moved.
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    engine.time().timeScale = 1;
    for (int i = 0; i < 6; ++i) engine.Step(0.1f);
    EXPECT_EQ(scaled, 1);
}

TEST(DelayInvokeTest, OwnerDeactivatedOrDestroyedCancelsTheCall) {
    Engine engine;
    Ticker* a = GameObject::Create("a")->AddComponent<Ticker>();
    Ticker* b = GameObject::Create("b")->AddComponent<Ticker>();
    int calls = 0;
    Utils::DelayInvoke(a, 0.2f, [&] { ++calls; });
    Utils::DelayInvoke(b, 0.2f, [&] { ++calls; });
    // An empty callback must be harmless; no counter can show that, so reaching the end of the
    // test is the check.
    Utils::DelayInvoke(a, 0.2f, nullptr);
    a->gameObject()->SetActive(false);
    GameObject::Destroy(b->gameObject());
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    // Waking the owner again shows that its call was cancelled, not merely held back.
    a->gameObject()->SetActive(true);
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    EXPECT_EQ(calls, 0);
}

TEST(UtilsTest, CombineSymbolsTable) {
    auto s = Utils::GetCombineSymbols();
    // One empty entry, four single letters and 26 x 26 = 676 pairs. A pair sits at 5 + 26 x first
    // + second, so "BA" is at 31 and "ZZ" at 5 + 675 = 680.
    ASSERT_EQ(s.size(), 681u);
    EXPECT_EQ(s[0], "");
    EXPECT_EQ(s[1], "K");
    EXPECT_EQ(s[4], "T");
    EXPECT_EQ(s[5], "AA");
    EXPECT_EQ(s[30], "AZ");
    EXPECT_EQ(s[31], "BA");
    EXPECT_EQ(s[680], "ZZ");
    EXPECT_EQ(Utils::numberSymbols(), s);
}

TEST(UtilsTest, RandomPicksAreDeterministicAndKeepElements) {
    Engine engine;
    engine.random().Seed(99);
    const std::vector<int> source{1, 1, 2};
    for (int round = 0; round < 20; ++round) {
        auto shuffled = Utils::ListRandom(source);
        ASSERT_EQ(shuffled.size(), 3u);
        EXPECT_EQ(std::count(shuffled.begin(), shuffled.end(), 1), 2);
        EXPECT_EQ(std::count(shuffled.begin(), shuffled.end(), 2), 1);
    }
    EXPECT_EQ(source, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(Utils::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(Utils::GetRandom(static_cast<const std::vector<std::string>*>(nullptr)), "");
    // Every element can come up.
    std::vector<int> seen(3);
    for (int i = 0; i < 200; ++i) seen[Utils::GetRandom(std::vector<int>{0, 1, 2})]++;
    // About 67 of the 200 picks are expected for each value, so 30 leaves a wide margin.
    for (int n : seen) EXPECT_GT(n, 30);
    engine.random().Seed(5);
    auto first = Utils::ListRandom(std::vector<int>{1, 2, 3, 4, 5});
    engine.random().Seed(5);
    EXPECT_EQ(Utils::ListRandom(std::vector<int>{1, 2, 3, 4, 5}), first);
}
