/*
 * Steps the engine by hand and checks single tweens: when they start, which values they write, how
 * looping and time scale change them, and which callbacks fire. A tween registers itself when it
 * is made, starts in a later manager pass and ends by completing, by being killed, or through the
 * loss of its target or engine. The returned handles are shared pointers, so they can outlast all
 * of these, and several tests call them afterwards to show that nothing happens. The last group
 * covers changes made from inside callbacks and more than one engine in a process.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TweenTestUtil.h"
#include "engine/tween/ValueTween.h"

using namespace engine;
using tween_test::Near;

namespace {

struct TweenTest : tween_test::World {};

// Starts a tween on the first Update it sees: a tween made during a frame.
class Starter : public Component {
  public:
    Vec3 to{10, 0, 0};
    std::shared_ptr<Tween> made;
    void Update() override {
        // Made once and given its ease in the same call, before its first manager pass, so the
        // linear ease applies from the first value on.
        if (!made) made = Tween::Move(transform(), to, 1.0f);
        if (made) made->SetEase(Ease::Linear);
    }
};

// Its callbacks touch it: if a tween fired them after the object died, ASan would see it.
class Owner : public Component {
  public:
    int touched = 0;
};

}  // namespace

TEST_F(TweenTest, MoveReachesItsTargetExactlyAtItsDurationAndCompletesOnce) {
    // Values where start + (end - start) misses end in float: the end must be set, not computed.
    tr->SetPosition({1.7f, 3.3f, 0});
    int completed = 0, killed = 0;
    auto t = Tween::Move(tr, {0.7f, -2.6f, 3}, 0.3f);
    t->OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });

    // After one of three frames the object has left the start but not arrived, so the tween
    // neither waits nor jumps.
    engine.Step(0.1f);
    EXPECT_FALSE(Near(tr->position(), {1.7f, 3.3f, 0}));
    EXPECT_FALSE(Near(tr->position(), {0.7f, -2.6f, 3}));
    engine.Step(0.1f);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(completed, 0);
    engine.Step(0.1f);
    EXPECT_EQ(tr->position(), (Vec3{0.7f, -2.6f, 3}));  // exact, not merely near
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_FALSE(t->IsActive());  // auto-killed

    // Extra frames after the end show that the callbacks don't repeat and that the manager has let
    // go of the tween.
    Frames(5, 0.1f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(TweenManager::Current().activeCount(), 0u);
}

TEST_F(TweenTest, ManyUnevenFramesStillLandExactlyWhenTheirTimeAddsUp) {
    // 1/60 summed 30 times falls a hair short of 0.5 in float; the tween must still finish on frame 30.
    auto t = Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.5f);
    // 29 frames make about 0.483 s. The tolerance that allows frame 30 to finish must not be so
    // wide that this frame already does.
    Frames(29, 1 / 60.0f);
    EXPECT_FALSE(t->IsComplete());
    engine.Step(1 / 60.0f);
    EXPECT_TRUE(t->IsComplete());
}

TEST_F(TweenTest, TweenMadeDuringAFrameStartsNextFrameFromTheValueThen) {
    auto* s = obj->AddComponent<Starter>();
    engine.Step(0.25f);  // Update makes the tween; the tween manager runs later in this frame
    ASSERT_TRUE(s->made);
    EXPECT_EQ(tr->position(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(s->made->IsStarted());

    tr->SetPosition({2, 0, 0});  // the start value is read when it starts, not when it is made
    engine.Step(0.25f);
    EXPECT_TRUE(s->made->IsStarted());
    // A quarter of the way from 2 to 10 is 4. A start value read when the tween was made would be
    // 0 and give 2.5 instead.
    EXPECT_TRUE(Near(tr->position(), {2 + 8 * 0.25f, 0, 0}));
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    int started = 0;
    auto t = Tween::Move(tr, {1, 0, 0}, 0.2f);
    t->SetDelay(0.2f).SetEase(Ease::Linear).OnStart([&] { ++started; });
    engine.Step(0.1f);
    tr->SetPosition({-1, 0, 0});  // moved during the delay: the tween starts from here
    EXPECT_EQ(started, 0);
    // The delay is used up exactly here. The tween starts with no time left over, so it writes its
    // start value and its elapsed time is 0.
    engine.Step(0.1f);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(tr->position(), (Vec3{-1, 0, 0}));
    EXPECT_FLOAT_EQ(t->Elapsed(), 0.0f);
    engine.Step(0.1f);
    // Halfway from -1 to 1, which proves that the start was read at the end of the delay and not
    // when the tween was made.
    EXPECT_TRUE(Near(tr->position(), {0, 0, 0}));
    engine.Step(0.1f);
    EXPECT_EQ(tr->position(), (Vec3{1, 0, 0}));
    EXPECT_TRUE(t->IsComplete());
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTest, LeftoverOfTheDelayCountsInTheSameFrame) {
    auto t = Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    t->SetDelay(0.15f);
    engine.Step(0.1f);
    engine.Step(0.1f);
    // Two frames make 0.2 s and the delay takes 0.15 of it; the remaining 0.05 s already belongs
    // to the tween.
    EXPECT_NEAR(t->Elapsed(), 0.05f, 1e-5f);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
    float scaled = 0, unscaled = 0;
    auto a = Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    auto b = Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f);
    // Makes this tween follow unscaled time, so a stopped time scale does not hold it up.
    b->SetUpdate(true);
    Time::SetTimeScale(0);
    // Five frames are 0.5 s, the full duration: the unscaled tween finishes while the scaled one
    // has not moved.
    Frames(5, 0.1f);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_TRUE(a->IsPlaying());

    Time::SetTimeScale(2);  // scaled time runs twice as fast
    engine.Step(0.125f);
    // 0.125 s at double speed is 0.25 s. The frozen frames added nothing, so this is the whole
    // elapsed time.
    EXPECT_NEAR(a->Elapsed(), 0.25f, 1e-6f);
}

TEST_F(TweenTest, LoopTypesRepeatReverseOrCarryOn) {
    struct Case {
        LoopType type;
        std::vector<float> values;  // after each quarter-second frame of a 3 x 1 s loop
    };
    // Twelve frames cover three loops of four frames. Restart falls back to 0 at a boundary, yoyo
    // turns around at 1 or 0, and incremental begins each loop where the last one ended, so it
    // reaches 3.
    const Case cases[] = {
        // A frame landing exactly on a loop boundary shows the next loop's start.
        {LoopType::Restart, {0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1}},
        {LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0, 0.25f, 0.5f, 0.75f, 1}},
        {LoopType::Incremental, {0.25f, 0.5f, 0.75f, 1, 1.25f, 1.5f, 1.75f, 2, 2.25f, 2.5f, 2.75f, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float v = 0;
        int steps = 0, completes = 0;
        auto t = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
        t->SetEase(Ease::Linear).SetLoops(3, c.type).OnStepComplete([&] { ++steps; }).OnComplete([&] {
            ++completes;
        });
        std::vector<float> seen;
        for (int i = 0; i < 12; ++i) {
            engine.Step(0.25f);
            seen.push_back(v);
        }
        ASSERT_EQ(seen.size(), c.values.size());
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.values[i], 1e-5f) << "frame " << i;
        // The last loop counts as a step too, so three steps go with one completion.
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t->IsActive());
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedWhichEndsTheCurrentLoop) {
    float v = 0;
    int steps = 0, completes = 0;
    auto t = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    // A loop count of -1 means no end: the completion callback waits until someone calls Complete.
    t->SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        ++completes;
    });
    Frames(45, 0.25f);  // 11.25 s: inside the 12th loop, which runs backwards
    EXPECT_EQ(steps, 11);
    EXPECT_TRUE(t->IsPlaying());
    // Eleven loops took 11 s and the twelfth runs backwards. A quarter second into it, the value
    // has dropped from 1 to 0.75.
    EXPECT_NEAR(v, 0.75f, 1e-5f);
    t->Complete();
    EXPECT_EQ(v, 0.0f);  // end of a backward loop
    EXPECT_EQ(steps, 12);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, RelativeAndFromChooseTheEnds) {
    tr->SetPosition({2, 0, 0});
    auto rel = Tween::LocalMove(tr, {1, 1, 0}, 0.5f);
    // The given vector becomes an offset from the position found at the start: (2, 0, 0) plus (1,
    // 1, 0) ends at (3, 1, 0).
    rel->SetRelative();
    Frames(5, 0.1f);
    EXPECT_EQ(tr->localPosition(), (Vec3{3, 1, 0}));

    float alpha = 1;
    auto from = Tween::Fade([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 1.0f);
    // Swaps the roles of the two ends: the given 0 becomes the start, and the current 1 becomes
    // the end.
    from->From().SetEase(Ease::Linear);
    engine.Step(0.25f);
    EXPECT_NEAR(alpha, 0.25f, 1e-5f);  // from 0 up to the value found at the start
    Frames(3, 0.25f);
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(TweenTest, ColorAndVec2TweensInterpolateEveryChannel) {
    // The fixture has a member called engine, but a name before a double colon is looked up among
    // namespaces and types only, so this still means the namespace.
    engine::Color c{0, 0, 0, 0};
    Vec2 p{0, 0};
    auto a =
        Tween::Color([&] { return c; }, [&](engine::Color x) { c = x; }, engine::Color{1, 0.5f, 0.25f, 1}, 1);
    auto b = Tween::To([&] { return p; }, [&](Vec2 x) { p = x; }, Vec2{4, -2}, 1);
    a->SetEase(Ease::Linear);
    b->SetEase(Ease::Linear);
    engine.Step(0.5f);
    // The target channels differ, so a mixed-up channel would show: half of 1, 0.5 and 0.25 is
    // 0.5, 0.25 and 0.125.
    EXPECT_NEAR(c.r, 0.5f, 1e-6f);
    EXPECT_NEAR(c.g, 0.25f, 1e-6f);
    EXPECT_NEAR(c.b, 0.125f, 1e-6f);
    EXPECT_NEAR(c.a, 0.5f, 1e-6f);
    EXPECT_NEAR(p.x, 2, 1e-6f);
    EXPECT_NEAR(p.y, -1, 1e-6f);
    engine.Step(0.5f);
    EXPECT_EQ(c, (engine::Color{1, 0.5f, 0.25f, 1}));
}

TEST_F(TweenTest, ScaleAndRotateDriveTheLocalValues) {
    auto s = Tween::Scale(tr, 2.0f, 0.2f);
    auto r = Tween::Rotate(tr, 450.0f, 0.2f);  // a plain value: one and a quarter turns
    Frames(2, 0.1f);
    EXPECT_EQ(tr->localScale(), (Vec3{2, 2, 2}));
    // The angle keeps its full value and is not wrapped to 90.
    EXPECT_EQ(tr->localRotationZ(), 450.0f);
}

TEST_F(TweenTest, PauseRewindRestartAndComplete) {
    int completes = 0, updates = 0;
    auto t = Tween::LocalMove(tr, {1, 0, 0}, 1.0f);
    t->SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnUpdate([&] { ++updates; });
    engine.Step(0.25f);
    EXPECT_EQ(updates, 1);

    t->Pause();
    Frames(3, 0.25f);
    // While paused, neither the position nor the update count moves. Playing again continues from
    // 0.25 and does not catch up on the missed frames.
    EXPECT_TRUE(Near(tr->localPosition(), {0.25f, 0, 0}));
    EXPECT_EQ(updates, 1);
    t->Play();
    engine.Step(0.25f);
    EXPECT_TRUE(Near(tr->localPosition(), {0.5f, 0, 0}));

    // Rewinding also stops the tween, so the frames that follow leave the object at its start
    // until it is restarted.
    t->Rewind();
    EXPECT_EQ(tr->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_FALSE(t->IsPlaying());
    Frames(2, 0.25f);
    EXPECT_EQ(tr->localPosition(), (Vec3{0, 0, 0}));

    t->Restart();
    engine.Step(0.25f);
    EXPECT_TRUE(Near(tr->localPosition(), {0.25f, 0, 0}));

    t->Complete();
    EXPECT_EQ(tr->localPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(t->IsActive());
    // The first call killed the tween, so a second one must not fire the completion callback
    // again.
    t->Complete();
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillStopsWithoutCompletingUnlessAsked) {
    struct Case {
        bool complete;
        Vec3 expected;
        int completes;
    };
    for (const Case& c : {Case{false, {0.5f, 0, 0}, 0}, Case{true, {1, 0, 0}, 1}}) {
        // Both cases use the same transform, so it has to go back to the origin first.
        tr->SetLocalPosition({});
        int completes = 0, kills = 0;
        auto t = Tween::LocalMove(tr, {1, 0, 0}, 1.0f);
        t->SetEase(Ease::Linear).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
        engine.Step(0.5f);
        t->Kill(c.complete);
        // Killing twice is allowed, and the kill callback still runs just once. With true, the
        // first call also moves the object to its end and fires the completion callback.
        t->Kill();
        Frames(2, 0.5f);
        EXPECT_TRUE(Near(tr->localPosition(), c.expected));
        EXPECT_EQ(completes, c.completes);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(t->IsActive());
    }
}

TEST_F(TweenTest, WithoutAutoKillACompletedTweenCanBeReplayed) {
    int completes = 0;
    auto t = Tween::LocalMove(tr, {1, 0, 0}, 0.5f);
    // Completing and being killed are separate here: the tween ends up complete and not playing,
    // yet still active, which is what makes the restart possible.
    t->SetAutoKill(false).OnComplete([&] { ++completes; });
    Frames(5, 0.1f);
    EXPECT_TRUE(t->IsComplete());
    EXPECT_TRUE(t->IsActive());
    EXPECT_FALSE(t->IsPlaying());
    t->Restart();
    engine.Step(0.1f);
    EXPECT_LT(tr->localPosition().x, 1.0f);
    Frames(4, 0.1f);
    EXPECT_EQ(tr->localPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(completes, 2);
    // With automatic killing off, the tween stays registered until it is killed by hand.
    t->Kill();
    EXPECT_FALSE(t->IsActive());
}

TEST_F(TweenTest, ByTargetActsOnEveryTweenOfThatTargetOnly) {
    Transform* other = GameObject::Create("other")->transform();
    auto onTr1 = Tween::LocalMove(tr, {1, 0, 0}, 1);
    auto onTr2 = Tween::Scale(tr, 3.0f, 1);
    auto onOther1 = Tween::LocalMove(other, {5, 0, 0}, 2);
    auto onOther2 = Tween::Scale(other, 4.0f, 2);
    // The first pair lasts 1 s and the second 2 s, so all four are still running when the calls by
    // target begin.
    engine.Step(0.5f);

    // The result is the number of tweens acted on, here the move and the scale of this transform.
    EXPECT_EQ(Tween::Complete(tr), 2);
    EXPECT_EQ(tr->localPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(tr->localScale(), (Vec3{3, 3, 3}));
    EXPECT_TRUE(onOther1->IsPlaying());

    EXPECT_EQ(Tween::Rewind(other), 2);
    EXPECT_EQ(other->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(other->localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(onOther1->IsPlaying());
    EXPECT_FALSE(onOther2->IsPlaying());

    // The owning object finds its transform's tweens too.
    EXPECT_EQ(Tween::Kill(other->gameObject()), 2);
    EXPECT_FALSE(onOther1->IsActive());
    EXPECT_FALSE(onOther2->IsActive());
    // Killed tweens are no longer found by their target, so the count is 0.
    EXPECT_EQ(Tween::Kill(other), 0);
}

TEST_F(TweenTest, ByIdMatchesIntAndPointerIds) {
    int token = 0;
    auto a = Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1);
    auto b = Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1);
    auto c = Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1);
    a->SetId(7);
    b->SetId(7);
    c->SetId(&token);
    // The address is the id; what it points to is not used for the match.
    EXPECT_EQ(Tween::Pause(&token), 1);
    EXPECT_FALSE(c->IsPlaying());
    EXPECT_EQ(Tween::Play(&token), 1);
    EXPECT_EQ(Tween::Kill(8), 0);
    EXPECT_EQ(Tween::Kill(7), 2);
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
    EXPECT_TRUE(c->IsActive());
    // The two tweens with id 7 are already gone, so only the one with the pointer id is counted.
    EXPECT_EQ(Tween::KillAll(), 1);
}

TEST_F(TweenTest, DestroyingTheTargetDropsItsTweensSilently) {
    auto* owner = obj->AddComponent<Owner>();
    float value = 0;
    auto move = Tween::Move(tr, {1, 0, 0}, 1);
    auto paused = Tween::Scale(tr, 2.0f, 1);
    // Multiplying by zero still reads the component, so the getter would touch freed memory if it
    // ran too late, while the start value stays 0.
    auto prop = Tween::To([owner] { return owner->touched * 0.0f; },
                          [owner, &value](float v) {
                              owner->touched++;
                              value = v;
                          },
                          1.0f, 1);
    // The closures say nothing about which object they use. Naming the component as target ties
    // the tween's life to it.
    prop->SetTarget(owner);
    // Covers a running, a paused and a closure-based tween. The kill callback touches the
    // component too, so dropping the tweens must not even fire that one.
    for (auto* t : {move.get(), paused.get(), prop.get()})
        t->OnComplete([owner] { owner->touched++; }).OnKill([owner] { owner->touched++; }).OnUpdate([owner] {
            owner->touched++;
        });
    paused->Pause();
    engine.Step(0.25f);
    const float before = value;

    GameObject::Destroy(obj);
    engine.Step(0.25f);  // destroyed at the end of this frame
    Frames(3, 0.25f);
    for (auto* t : {move.get(), paused.get(), prop.get()}) {
        EXPECT_FALSE(t->IsActive());
        // Handles stay usable and do nothing.
        t->Complete();
        t->Rewind();
        t->Restart();
        t->Kill(true);
    }
    // Destruction waits for the end of the frame, so the tween still advanced in the frame in
    // which its object was destroyed.
    EXPECT_GT(value, before);  // it did run while the object lived
    EXPECT_EQ(TweenManager::Current().activeCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillOrMakeTweens) {
    Transform* other = GameObject::Create("other")->transform();
    Transform* third = GameObject::Create("third")->transform();
    int selfUpdates = 0, victimUpdates = 0;
    auto self = Tween::LocalMove(tr, {1, 0, 0}, 1);
    self->OnUpdate([&] {
        if (++selfUpdates == 2) self->Kill();  // from inside its own update
    });
    // Kills a tween that comes later in this very frame, before it gets its update.
    auto killer = Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1);
    // Tweens update in the order they were made, so the killer's callback runs before the victim
    // made after it, already in the first frame.
    killer->OnUpdate([&] { Tween::Kill(third); });
    auto victim = Tween::LocalMove(third, {1, 0, 0}, 1);
    victim->OnUpdate([&] { ++victimUpdates; });
    std::shared_ptr<Tween> second;
    auto maker = Tween::LocalMove(other, {1, 0, 0}, 0.1f);
    // Runs in the first frame, when the object has just reached 1. The new tween goes back to 0
    // and gets its first step in frame 2.
    maker->OnComplete([&] { second = Tween::LocalMove(other, {0, 0, 0}, 0.3f); });

    Frames(3, 0.1f);
    EXPECT_EQ(selfUpdates, 2);
    EXPECT_FALSE(self->IsActive());
    EXPECT_EQ(victimUpdates, 0);
    EXPECT_FALSE(victim->IsActive());
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsStarted());  // made during frame 1, started in frame 2
    // Frames 2 and 3 give 0.2 of 0.3 s. OutQuad at 2/3 is 1 - (1/3)² = 8/9, so the object has 1/9
    // of the way left.
    EXPECT_TRUE(Near(other->localPosition(), {1 - 8 / 9.0f, 0, 0}));  // OutQuad at 2/3 of the way back
    engine.Step(0.1f);
    EXPECT_TRUE(second->IsComplete());
    EXPECT_EQ(other->localPosition(), (Vec3{0, 0, 0}));
}

TEST_F(TweenTest, HandlesOutliveTheEngineWithoutTouchingWhatTheyCaptured) {
    std::shared_ptr<Tween> t;
    auto store = std::make_unique<float>(0.0f);
    {
        // Becomes the current engine for this block, so the tween belongs to it and ends when it
        // is destroyed.
        Engine inner;
        float* p = store.get();
        t = Tween::To([p] { return *p; }, [p](float v) { *p = v; }, 1.0f, 1);
        inner.Step(0.5f);
        EXPECT_GT(*store, 0.0f);
    }
    // From here on, a closure that still ran would read or write freed memory, so the calls below
    // must do nothing.
    store.reset();  // what the closures pointed at is gone
    EXPECT_FALSE(t->IsActive());
    t->Complete();
    t->Restart();
    t->Kill(true);
    engine.Step(0);  // the fixture's engine is current again, with no tweens
    EXPECT_EQ(TweenManager::Current().activeCount(), 0u);
}

TEST_F(TweenTest, AFreshEngineStartsWithoutTheOldTweens) {
    auto t = Tween::LocalMove(tr, {1, 0, 0}, 1);
    {
        Engine next;  // resets process-wide state, tweens included
        // The tween is dropped by the construction of the second engine, before any frame has
        // moved its object.
        EXPECT_FALSE(t->IsActive());
        Transform* x = GameObject::Create("x")->transform();
        auto u = Tween::LocalMove(x, {1, 0, 0}, 0.5f);
        next.Step(0.5f);
        EXPECT_EQ(x->localPosition(), (Vec3{1, 0, 0}));
    }
    // The first engine's frame hook is still there but no longer drives anything, and a new manager for it
    // registers exactly one hook (two would move it twice as far).
    engine.Step(0);
    // Made after the second engine is gone, so it needs a new manager on the first one. The object
    // is still at 0, as the old tween was dropped before it ran.
    auto again = Tween::LocalMove(tr, {2, 0, 0}, 1);
    again->SetEase(Ease::Linear);
    engine.Step(0.25f);
    // A quarter of the way to 2 is 0.5. With two hooks the tween would advance 0.5 s in this frame
    // and reach 1.
    EXPECT_TRUE(Near(tr->localPosition(), {0.5f, 0, 0}));
}
