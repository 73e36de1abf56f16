#include <gtest/gtest.h>

#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {
class Runner : public Component {
  public:
    std::vector<int> marks;
    bool flag = false;

    Routine Frames() {
        marks.push_back(1);
        co_await NextFrame{};
        marks.push_back(2);
        co_await NextFrame{};
        marks.push_back(3);
    }
    Routine Game(float s) {
        co_await WaitSeconds{s};
        marks.push_back(10);
    }
    Routine Real(float s) {
        co_await WaitRealSeconds{s};
        marks.push_back(20);
    }
    Routine Until() {
        // A named local lives in the coroutine's frame, so the condition stays valid while the
        // routine is suspended.
        auto cond = [this] { return flag; };
        co_await WaitUntil{cond};
        marks.push_back(30);
    }
    Routine Inner() {
        co_await NextFrame{};
        marks.push_back(41);
    }
    Routine Outer() {
        marks.push_back(40);
        co_await Inner();
        marks.push_back(42);
    }
};

struct RoutineTest : ::testing::Test {
    Engine engine;
    // Must stay below engine: members are initialized in order, and creating the object needs a
    // live engine.
    Runner* r = GameObject::Create("r")->AddComponent<Runner>();
};
}  // namespace

TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitThenOncePerFrame) {
    r->StartCoroutine(r->Frames());
    EXPECT_EQ(r->marks, (std::vector<int>{1}));
    engine.Step(0.01f);
    EXPECT_EQ(r->marks, (std::vector<int>{1, 2}));
    engine.Step(0.01f);
    EXPECT_EQ(r->marks, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, GameTimeStopsWithTimeScaleButRealTimeGoesOn) {
    r->StartCoroutine(r->Game(0.5f));
    r->StartCoroutine(r->Real(0.5f));
    engine.time().timeScale = 0;
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    EXPECT_EQ(r->marks, (std::vector<int>{20}));
    engine.time().timeScale = 1;
    // The frozen second counted for nothing: four steps give 0.4 s of game time, and the fifth
    // reaches 0.5 s.
    for (int i = 0; i < 4; ++i) engine.Step(0.1f);
    EXPECT_EQ(r->marks, (std::vector<int>{20}));
    engine.Step(0.1f);
    EXPECT_EQ(r->marks, (std::vector<int>{20, 10}));
}

TEST_F(RoutineTest, ConditionAndNestedRoutines) {
    r->StartCoroutine(r->Until());
    r->StartCoroutine(r->Outer());
    engine.Step(0.01f);
    engine.Step(0.01f);
    // Until was started first, but its condition holds only from here, so its 30 comes last.
    r->flag = true;
    engine.Step(0.01f);
    EXPECT_EQ(r->marks, (std::vector<int>{40, 41, 42, 30}));
}

TEST_F(RoutineTest, DeactivationOrDestructionStopsRoutines) {
    r->StartCoroutine(r->Game(0.05f));
    r->gameObject()->SetActive(false);
    r->gameObject()->SetActive(true);
    // The wait was only 0.05 s, so one step would have ended it; activating the object again does
    // not revive the routine.
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    EXPECT_TRUE(r->marks.empty());

    auto h = r->StartCoroutine(r->Game(0.05f));
    EXPECT_TRUE(engine.IsRoutineRunning(h));
    r->StopCoroutine(h);
    EXPECT_FALSE(engine.IsRoutineRunning(h));

    r->StartCoroutine(r->Frames());
    // The component goes away during the next Step, so only the engine is asked afterwards.
    GameObject::Destroy(r->gameObject());
    engine.Step(0.01f);
    engine.Step(0.01f);
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

TEST_F(RoutineTest, InactiveObjectCannotStartRoutine) {
    r->gameObject()->SetActive(false);
    // The handle tests false, and not even the mark before the first wait is made.
    EXPECT_FALSE(r->StartCoroutine(r->Frames()));
    EXPECT_TRUE(r->marks.empty());
}

// Deactivation skips objects with no routine to stop, so the per-object count must follow routines that
// end, are stopped, and start again, also on a child deactivated through its parent.
TEST_F(RoutineTest, DeactivatingAParentStopsRoutinesOfChildrenAfterEarlierOnesEnded) {
    GameObject* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform())->AddComponent<Runner>();
    child->StartCoroutine(child->Game(0.05f));
    for (int i = 0; i < 3; ++i) engine.Step(0.1f);
    ASSERT_EQ(child->marks, std::vector<int>{10});
    child->StopCoroutine(child->StartCoroutine(child->Game(0.05f)));
    child->StartCoroutine(child->Game(0.05f));
    parent->SetActive(false);
    parent->SetActive(true);
    for (int i = 0; i < 3; ++i) engine.Step(0.1f);
    EXPECT_EQ(child->marks, std::vector<int>{10});
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

namespace {
// Stops its own routine while that routine runs, in each of the ways play does it.
class SelfStopper : public Component {
  public:
    enum class How { StopAll, Deactivate, FromNested };
    std::vector<int> marks;

    Routine Stopper(How how) {
        marks.push_back(1);
        if (how == How::StopAll) StopAllCoroutines();
        if (how == How::Deactivate) gameObject()->SetActive(false);
        if (how == How::FromNested) StartCoroutine(DeactivateOwner());
        marks.push_back(2);
        co_await NextFrame{};
        marks.push_back(3);
    }
    Routine DeactivateOwner() {
        marks.push_back(10);
        gameObject()->SetActive(false);  // stops this routine and the one that started it, both running
        marks.push_back(11);
        co_await NextFrame{};
        marks.push_back(12);
    }
};
}  // namespace

// A routine stopped while it runs goes on to its next wait, is freed there and never resumes; a routine it
// started and that stops it is freed the same way.
TEST_F(RoutineTest, RoutineStoppedWhileRunningEndsAtItsNextWait) {
    using How = SelfStopper::How;
    const struct {
        How how;
        std::vector<int> marks;
    } cases[] = {
        {How::StopAll, {1, 2}},
        {How::Deactivate, {1, 2}},
        {How::FromNested, {1, 10, 11, 2}},
    };
    for (const auto& c : cases) {
        auto* s = GameObject::Create("s")->AddComponent<SelfStopper>();
        EXPECT_TRUE(s->StartCoroutine(s->Stopper(c.how)));
        EXPECT_EQ(engine.runningRoutineCount(), 0u);
        s->gameObject()->SetActive(true);
        for (int i = 0; i < 3; ++i) engine.Step(0.01f);
        EXPECT_EQ(s->marks, c.marks) << static_cast<int>(c.how);
        // Its object counts no routine any more: a new one starts and is stopped with the object.
        s->StartCoroutine(s->Stopper(How::StopAll));
        EXPECT_EQ(engine.runningRoutineCount(), 0u);
        auto h = s->StartCoroutine(s->DeactivateOwner());
        EXPECT_FALSE(engine.IsRoutineRunning(h));
    }
}
