/*
 * Checks how tween sequences place, play, loop, rewind and nest their children, mostly by watching
 * the transform tr that the fixture supplies. A test builds a Sequence from tweens that have not
 * started, then calls Tick, which steps the engine and advances the fixture's clock. Callbacks
 * write to locals captured by reference, and the test compares these with the expected timeline.
 * Many steps are multiples of 0.25 s, which floats hold exactly, so times can be compared for
 * equality. The later tests use uneven steps and compare two objects, or two plays of one
 * sequence, without tolerance.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TweenTestUtil.h"
#include "engine/core/Log.h"

using namespace engine;
using tween_test::Near;

namespace {

struct SequenceTest : tween_test::World {
    float now = 0;  // seconds stepped so far
    // The clock moves only after the step, so a callback fired inside Step still sees the frame's
    // start time. Callbacks that record a time therefore add the frame length themselves.
    void Tick(float dt) {
        engine.Step(dt);
        now += dt;
    }
    // A tween that takes up time without changing anything: its getter returns 0 and its setter
    // drops the value. Used where only placement and timing matter.
    static std::shared_ptr<Tween> Idle(float seconds) {
        auto t = Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, seconds);
        t->SetEase(Ease::Linear);
        return t;
    }
};

// Lives on the fixture's object so that callbacks can hold a raw pointer to something that dies
// with it.
class Owner : public Component {
  public:
    int touched = 0;
};

}  // namespace

// Timeline: a runs 0 to 1, grow 0 to 0.5 beside it, the gap lasts until 1.5, the cue sits at 1.5,
// and b runs 1.5 to 2.5.
TEST_F(SequenceTest, AppendJoinIntervalAndCallbackFollowTheTimeline) {
    auto a = Tween::LocalMove(tr, {1, 0, 0}, 1);
    auto grow = Tween::Scale(tr, 2.0f, 0.5f);
    auto b = Tween::LocalMove(tr, {1, 1, 0}, 1);
    for (auto* t : {a.get(), grow.get(), b.get()}) t->SetEase(Ease::Linear);
    int cues = 0, completes = 0;
    // Starts at a position the object never takes, so a cue that did not fire cannot pass the
    // check.
    Vec3 atCue{-1, -1, -1};
    float cueTime = -1;
    auto s = Tween::Sequence();
    s->Append(a).Join(grow).AppendInterval(0.5f).AppendCallback([&] {
        ++cues;
        atCue = tr->localPosition();
        cueTime = now + 0.25f;  // fires during the frame being stepped
    });
    s->Append(b);
    s->OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(s->Duration(), 2.5f);

    Tick(0.25f);
    Tick(0.25f);
    EXPECT_EQ(tr->localScale(), (Vec3{2, 2, 2}));  // the joined tween ran alongside the first
    EXPECT_TRUE(Near(tr->localPosition(), {0.5f, 0, 0}));
    Tick(0.25f);
    Tick(0.25f);
    EXPECT_EQ(tr->localPosition(), (Vec3{1, 0, 0}));
    // Now at 1.25, inside the gap: a has ended, but neither the cue nor b may have begun.
    Tick(0.25f);
    EXPECT_EQ(cues, 0);
    EXPECT_FALSE(b->IsStarted());
    Tick(0.25f);
    EXPECT_EQ(cues, 1);
    EXPECT_FLOAT_EQ(cueTime, 1.5f);
    EXPECT_EQ(atCue, (Vec3{1, 0, 0}));
    Tick(0.5f);
    // b starts from where a left the object, not from where it was when b was made.
    EXPECT_TRUE(Near(tr->localPosition(), {1, 0.5f, 0}));
    Tick(0.5f);
    EXPECT_EQ(tr->localPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s->IsActive());
    // A step past the end: the finished sequence must not fire its callbacks a second time.
    Tick(0.5f);
    EXPECT_EQ(cues, 1);
    EXPECT_EQ(completes, 1);
}

// After x and y, z pushes them later by 0.5 and the interval pushes all three by 0.25: z 0.25 to
// 0.75, x 0.75 to 1.75, y 1.25 to 2.25. w then joins at z's start and ends at 0.5. The latest end,
// y's, makes the duration 2.25.
TEST_F(SequenceTest, InsertPrependAndJoinPlaceChildren) {
    std::map<std::string, std::pair<float, float>> seen;  // name -> (start, end) in sequence seconds
    auto track = [&](const std::string& name, std::shared_ptr<Tween> t) {
        // The name is captured by copy because these callbacks run long after track has returned;
        // seen and now outlive them and are captured by reference.
        t->OnStart([&, name] { seen[name].first = now + 0.25f; }).OnComplete([&, name] {
            seen[name].second = now + 0.25f;
        });
        return t;
    };
    float cueAt = -1;
    auto s = Tween::Sequence();
    s->Append(track("x", Idle(1)));                         // x [0, 1]
    s->Insert(0.5f, track("y", Idle(1)));                   // y [0.5, 1.5]
    s->Prepend(track("z", Idle(0.5f)));                     // z [0, 0.5], the rest later by 0.5
    s->PrependInterval(0.25f);                              // everything later by 0.25
    s->Join(track("w", Idle(0.25f)));                       // with z, the last one placed at an end
    s->InsertCallback(0.5f, [&] { cueAt = now + 0.25f; });  // InsertCallback takes absolute time
    EXPECT_FLOAT_EQ(s->Duration(), 2.25f);
    for (int i = 0; i < 10; ++i) Tick(0.25f);

    const std::map<std::string, std::pair<float, float>> expected{
        {"z", {0.25f, 0.75f}}, {"w", {0.25f, 0.5f}}, {"x", {0.75f, 1.75f}}, {"y", {1.25f, 2.25f}}};
    // Exact equality works here because every start and end falls on a frame boundary, a multiple
    // of 0.25.
    EXPECT_EQ(seen, expected);
    EXPECT_FLOAT_EQ(cueAt, 0.5f);
}

// One 10 s step covers a 2 s timeline. The children must still be played one after another, each
// finished before the next starts: b logs x=1 at its start only if a has already written its end
// value.
TEST_F(SequenceTest, OneBigStepPassesEverythingInTimelineOrder) {
    std::vector<std::string> log;
    auto a = Tween::LocalMove(tr, {1, 0, 0}, 1);
    auto b = Tween::LocalMove(tr, {2, 0, 0}, 1);
    a->OnComplete([&] { log.push_back("a done"); });
    b->OnStart(
        [&] { log.push_back("b start x=" + std::to_string(static_cast<int>(tr->localPosition().x))); });
    b->OnComplete([&] { log.push_back("b done"); });
    auto s = Tween::Sequence();
    s->AppendCallback([&] { log.push_back("cue0"); });
    s->Append(a).AppendCallback([&] { log.push_back("cue1"); }).Append(b).AppendCallback([&] {
        log.push_back("cue2");
    });
    s->OnComplete([&] { log.push_back("seq done"); });
    Tick(10);
    EXPECT_EQ(log, (std::vector<std::string>{"cue0", "a done", "cue1", "b start x=1", "b done", "cue2",
                                             "seq done"}));
    EXPECT_EQ(tr->localPosition(), (Vec3{2, 0, 0}));
}

// One loop lasts 0.5 s, so the second frame lands on the loop boundary and shows the start of the
// next loop, x = 0, not the end of the first. Only the last loop rests at 1. Had a captured its
// start anew in the second loop, x would have stayed at 1.
TEST_F(SequenceTest, RestartLoopsReplayChildrenFromTheirCapturedStarts) {
    int startCues = 0, cues = 0, steps = 0, completes = 0;
    auto a = Tween::LocalMove(tr, {1, 0, 0}, 0.5f);
    a->SetEase(Ease::Linear);
    auto s = Tween::Sequence();
    s->Append(a).AppendCallback([&] { ++cues; }).PrependCallback([&] { ++startCues; });
    s->SetLoops(2, LoopType::Restart).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        Tick(0.25f);
        xs.push_back(tr->localPosition().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(startCues, 2);  // a cue at 0 fires at the start of every loop
    EXPECT_EQ(cues, 2);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
}

// The playhead passes the cue at 0.5 going forward and again at 1.5 s on the way back; only the
// forward pass counts.
TEST_F(SequenceTest, YoyoLoopsPlayChildrenBackwardsWithoutFiringCues) {
    int cues = 0;
    auto a = Tween::LocalMove(tr, {1, 0, 0}, 1);
    a->SetEase(Ease::Linear);
    auto s = Tween::Sequence();
    s->Append(a).InsertCallback(0.5f, [&] { ++cues; });
    s->SetLoops(2, LoopType::Yoyo);
    std::vector<float> xs;
    for (int i = 0; i < 8; ++i) {
        Tick(0.25f);
        xs.push_back(tr->localPosition().x);
    }
    EXPECT_EQ(xs, (std::vector<float>{0.25f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f, 0}));
    EXPECT_EQ(cues, 1);
    EXPECT_TRUE(s->IsComplete());
}

TEST_F(SequenceTest, NestedTweensAnswerOnlyToTheirSequence) {
    int childKills = 0;
    auto a = Tween::LocalMove(tr, {1, 0, 0}, 1);
    a->SetEase(Ease::Linear).OnKill([&] { ++childKills; });
    // Only its address matters, as a unique id to find the sequence by.
    int token = 0;
    auto s = Tween::Sequence();
    s->Append(a);
    s->SetId(&token);
    // All three calls must be ignored, since a child's time belongs to its sequence: half a second
    // later a is still active and exactly halfway.
    a->Pause();
    a->Kill();
    a->Complete();
    EXPECT_EQ(Tween::Kill(tr), 0);  // only top-level tweens are found by target
    Tick(0.5f);
    EXPECT_TRUE(a->IsActive());
    EXPECT_TRUE(a->IsNested());
    EXPECT_TRUE(Near(tr->localPosition(), {0.5f, 0, 0}));

    // Returns 1 for the sequence alone, yet the child ends with it and its OnKill runs once.
    // Killing leaves the object where it is, at 0.5, rather than jumping to the end.
    EXPECT_EQ(Tween::Kill(&token), 1);
    EXPECT_FALSE(s->IsActive());
    EXPECT_FALSE(a->IsActive());
    EXPECT_EQ(childKills, 1);
    Tick(0.5f);
    EXPECT_TRUE(Near(tr->localPosition(), {0.5f, 0, 0}));
}

TEST_F(SequenceTest, RewindRestoresEveryChildAndCompleteJumpsToTheEnd) {
    tr->SetLocalPosition({-1, 0, 0});
    int cues = 0, completes = 0;
    auto s = Tween::Sequence();
    s->Append(Tween::LocalMove(tr, {1, 0, 0}, 1)).AppendCallback([&] { ++cues; });
    s->Append(Tween::LocalMove(tr, {1, 1, 0}, 1)).Join(Tween::Scale(tr, 3.0f, 0.5f));
    // Without this the sequence would be killed on completion and could not be rewound or
    // restarted below. It also means the test has to kill it at the end.
    s->SetAutoKill(false).OnComplete([&] { ++completes; });
    Tick(0.5f);
    // Jumps from 0.5 to the end at 2, playing what lies between, so the cue at 1 fires and the
    // second move and the scale reach their ends.
    s->Complete();
    EXPECT_EQ(tr->localPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(tr->localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(cues, 1);  // passed on the way to the end
    EXPECT_EQ(completes, 1);

    // Also leaves the sequence paused, which is why the following Tick must not move the object.
    s->Rewind();
    // Children go back latest first, so the first move's start wins.
    EXPECT_EQ(tr->localPosition(), (Vec3{-1, 0, 0}));
    EXPECT_EQ(tr->localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(s->IsPlaying());
    Tick(0.5f);
    EXPECT_EQ(tr->localPosition(), (Vec3{-1, 0, 0}));

    // Plays from zero again; eight frames of 0.25 s cover the 2 s timeline, so the cue and the
    // completion each count once more.
    s->Restart();
    for (int i = 0; i < 8; ++i) Tick(0.25f);
    EXPECT_EQ(tr->localPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(cues, 2);
    EXPECT_EQ(completes, 2);
    s->Kill();
}

// The inner sequence lasts 0.5 s and loops twice, so the outer one lasts 0.5 + 2 * 0.5 = 1.5 s.
// Inner loops end at outer times 1.0 and 1.5: five frames reach 1.25 and see one cue, the sixth
// sees the second and ends the outer sequence.
TEST_F(SequenceTest, SequencesNest) {
    int innerCues = 0;
    float innerCueAt = -1;
    auto inner = Tween::Sequence();
    inner->Append(Tween::LocalMove(tr, {1, 0, 0}, 0.5f)).AppendCallback([&] {
        ++innerCues;
        innerCueAt = now + 0.25f;
    });
    inner->SetLoops(2);
    auto outer = Tween::Sequence();
    outer->AppendInterval(0.5f).Append(inner);
    EXPECT_FLOAT_EQ(outer->Duration(), 1.5f);
    for (int i = 0; i < 5; ++i) Tick(0.25f);
    EXPECT_EQ(innerCues, 1);
    EXPECT_FLOAT_EQ(innerCueAt, 1.0f);
    Tick(0.25f);
    EXPECT_EQ(tr->localPosition(), (Vec3{1, 0, 0}));
    EXPECT_EQ(innerCues, 2);
    EXPECT_FALSE(outer->IsActive());
}

TEST_F(SequenceTest, ChildWhoseTargetDiesIsDroppedAndTheRestPlayOn) {
    auto* owner = obj->AddComponent<Owner>();
    float v = 0;
    auto move = Tween::LocalMove(tr, {1, 0, 0}, 1);
    // Both callbacks write through a raw pointer into a component that dies with the object, so
    // the sequence must stop calling them once the target is gone.
    move->OnUpdate([owner] { owner->touched++; }).OnComplete([owner] { owner->touched++; });
    // Has no object as target, so it has to reach 1 even though the move beside it is dropped.
    auto free = Tween::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1);
    auto later = Tween::Scale(tr, 2.0f, 0.5f);  // its target is gone before it would start
    int completes = 0;
    auto s = Tween::Sequence();
    s->Append(move).Join(free).Append(later).OnComplete([&] { ++completes; });
    Tick(0.5f);
    GameObject::Destroy(obj);
    Tick(0.25f);  // the object goes at the end of this frame
    // Goes from 0.75 to 1.75, past the 1.5 where the dropped scale would have ended, so the
    // sequence must still complete.
    for (int i = 0; i < 4; ++i) Tick(0.25f);
    EXPECT_EQ(v, 1.0f);
    EXPECT_FALSE(move->IsActive());
    EXPECT_FALSE(later->IsActive());
    EXPECT_EQ(completes, 1);
}

TEST_F(SequenceTest, BuildingRejectsStartedOrAlreadyNestedTweens) {
    std::vector<std::string> logged;
    const LogSink previous = SetLogSink([&](std::string_view line) { logged.emplace_back(line); });
    auto started = Idle(1);
    // Played on its own, the tween starts in this step, which is what makes it unfit for a
    // sequence.
    engine.Step(0.1f);
    ASSERT_TRUE(started->IsStarted());
    auto fresh = Idle(1);
    auto s = Tween::Sequence();
    auto other = Tween::Sequence();
    // A rejected Append leaves the sequence usable: the chained call still adds fresh. After that,
    // other must refuse fresh because it already has a parent.
    s->Append(started).Append(fresh);
    other->Append(fresh);
    s->Append(nullptr);
    EXPECT_EQ(s->childCount(), 1u);
    EXPECT_EQ(other->childCount(), 0u);
    EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
    engine.Step(0.1f);
    s->Append(Idle(1));  // too late: it has started
    EXPECT_EQ(s->childCount(), 1u);
    // The four are the started tween, the one already nested, the null pointer, and the append to
    // a running sequence.
    EXPECT_EQ(logged.size(), 4u);  // every rejection says so
    // The sink refers to the local vector, so it has to be replaced before that goes out of scope.
    SetLogSink(previous);
}

TEST_F(SequenceTest, LocalMoveScaleMatchesAMoveJoinedByAScaleToTheBit) {
    // The same swing out and back on two objects, as joined pairs and as combined tweens, over uneven frames.
    Transform* pair = GameObject::Create("pair")->transform();
    Transform* combined = GameObject::Create("combined")->transform();
    for (Transform* t : {pair, combined}) {
        t->SetLocalPosition({0.3f, -1.7f, 0});
        t->SetLocalScale(0.7f);
    }
    const Vec3 out{2.9f, -1.7f, 0}, back{0.3f, -1.7f, 0};
    auto pairs = Tween::Sequence();
    pairs->Append(Tween::LocalMove(pair, out, 0.15f)).Join(Tween::Scale(pair, 1.5f, 0.15f));
    pairs->Append(Tween::LocalMove(pair, back, 0.15f)).Join(Tween::Scale(pair, 1.0f, 0.15f));
    auto one = Tween::Sequence();
    one->Append(Tween::LocalMoveScale(combined, out, 1.5f, 0.15f));
    one->Append(Tween::LocalMoveScale(combined, back, 1.0f, 0.15f));
    EXPECT_EQ(one->childCount(), 2u);
    // The steps add up to about 0.343 s, beyond the 0.3 s swing. The seventh goes from 0.137 to
    // 0.153, so one frame both ends the way out and begins the way back.
    const float steps[] = {1 / 60.f, 1 / 30.f, 0.013f, 1 / 60.f, 0.05f, 0.007f, 1 / 60.f, 0.04f, 0.1f, 0.05f};
    for (float dt : steps) {
        Tick(dt);
        // Compared without tolerance: the combined tween has to compute in the same way as the
        // pair, not just come close.
        EXPECT_EQ(combined->localPosition(), pair->localPosition()) << "at " << now;
        EXPECT_EQ(combined->localScale(), pair->localScale()) << "at " << now;
    }
    EXPECT_EQ(combined->localPosition(), back);
    EXPECT_EQ(combined->localScale(), (Vec3{1, 1, 1}));
    EXPECT_FALSE(one->IsActive());
}

TEST_F(SequenceTest, RestartReplaysTheFirstPlayToTheBit) {
    // Children that rewind differently (delayed, eased, looping, zero-length, a nested sequence), replayed
    // over uneven frames after completing and after a rewind part-way.
    struct Case {
        const char* name;
        std::function<void(Sequence&)> build;
    };
    const Case cases[] = {
        {"delayed and eased",
         [&](Sequence& s) {
             auto late = Tween::LocalMove(tr, {2, 1, 0}, 0.2f);
             late->SetDelay(0.05f).SetEase(Ease::OutBack);
             s.Append(Tween::Scale(tr, 1.5f, 0.1f)).Append(late).Join(Tween::Rotate(tr, 90, 0.15f));
         }},
        {"looping children",
         [&](Sequence& s) {
             auto yoyo = Tween::Scale(tr, 2.0f, 0.1f);
             yoyo->SetLoops(3, LoopType::Yoyo);
             auto inc = Tween::LocalMove(tr, {0.5f, 0, 0}, 0.07f);
             inc->SetLoops(2, LoopType::Incremental).SetEase(Ease::Linear);
             s.Append(yoyo).Append(inc);
         }},
        {"zero-length and nested",
         [&](Sequence& s) {
             auto inner = Tween::Sequence();
             inner->Append(Tween::LocalMove(tr, {1, 1, 0}, 0.1f)).Append(Tween::Scale(tr, 0.5f, 0));
             s.Append(Tween::Rotate(tr, 45, 0)).Append(inner).Append(Tween::Scale(tr, 1.25f, 0.1f));
         }},
    };
    // Together about 0.497 s, longer than each case; the looping one is the longest at 3 * 0.1 + 2
    // * 0.07 = 0.44 s. A case made longer than this would fail the completion check in play.
    const float steps[] = {1 / 60.f, 1 / 30.f, 0.013f, 1 / 60.f, 0.05f, 0.007f, 0.04f, 0.1f, 0.02f, 0.2f};
    struct Pose {
        Vec3 position, scale;
        float rotation;
        // Exact member-by-member comparison, which also lets whole vectors of poses be compared.
        bool operator==(const Pose&) const = default;
    };
    // Plays from the current point to the end and returns the pose after every frame, so two plays
    // are compared along the whole way and not just at the finish.
    auto play = [&](Sequence& s) {
        std::vector<Pose> poses;
        for (float dt : steps) {
            Tick(dt);
            poses.push_back({tr->localPosition(), tr->localScale(), tr->localRotationZ()});
        }
        EXPECT_TRUE(s.IsComplete());
        return poses;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one object, and the previous case left it moved. The reset must come
        // before the first frame, when children begin to read their start values, and the rewind
        // checks below rely on this pose.
        tr->SetLocalPosition({0, 0, 0});
        tr->SetLocalScale(1);
        tr->SetLocalRotationZ(0);
        auto s = Tween::Sequence();
        c.build(*s);
        s->SetAutoKill(false);
        const std::vector<Pose> first = play(*s);
        s->Restart();
        EXPECT_EQ(play(*s), first);
        s->Restart();
        // Stops part-way, so some children have started in this play and others have not; the
        // rewind has to restore the pose in either state.
        Tick(0.06f);
        s->Rewind();
        EXPECT_EQ(tr->localPosition(), (Vec3{0, 0, 0}));
        EXPECT_EQ(tr->localScale(), (Vec3{1, 1, 1}));
        EXPECT_EQ(tr->localRotationZ(), 0);
        EXPECT_EQ(s->Elapsed(), 0);
        // Rewind leaves the sequence paused, so the replay needs an explicit Play.
        s->Play();
        EXPECT_EQ(play(*s), first);
        // Auto-kill is off, so the sequence is ended here before the next case uses the same
        // object.
        s->Kill();
    }
}

namespace {
// Scales its object every frame before the tweens run, as a clip on the object would.
class Popper : public Component {
  public:
    float t = 0;

  protected:
    void Update() override {
        t += 0.37f;
        // The scale is 0.6 plus the fractional part of t, so it stays from 0.6 up to 1.6 and jumps
        // about: 0.97, 1.34, then 0.71. A frame in which the tween failed to write the scale would
        // show one of these values.
        transform()->SetLocalScale(0.6f + t - static_cast<float>(static_cast<int>(t)));
    }
};
}  // namespace

TEST_F(SequenceTest, AMoveAndScaleThatStaysInPlaceHoldsTheScaleAsAScaleTweenDoes) {
    // The combo marker's swing ends with a hold at scale 1 over its own pop; as a move-and-scale to where
    // it already is, the hold writes the same values to the bit.
    Transform* scaled = GameObject::Create("scaled")->transform();
    Transform* moved = GameObject::Create("moved")->transform();
    const Vec3 at{-0.0f, 41.5f, 0};
    // Each object has its own Popper, stepped equally often, so both receive the same disturbance.
    for (Transform* t : {scaled, moved}) {
        t->SetLocalPosition(at);
        t->gameObject()->AddComponent<Popper>();
    }
    const Vec3 out{97.3f, 41.5f, 0};
    auto a = Tween::Sequence();
    a->Append(Tween::LocalMoveScale(scaled, out, 1.5f, 0.15f))
        .Append(Tween::LocalMoveScale(scaled, at, 1, 0.15f));
    a->Append(Tween::Scale(scaled, 1.0f, 1.1f));
    auto b = Tween::Sequence();
    b->Append(Tween::LocalMoveScale(moved, out, 1.5f, 0.15f))
        .Append(Tween::LocalMoveScale(moved, at, 1, 0.15f));
    // The only difference between the two sequences: here the hold is a move-and-scale to the
    // position already reached, above it is a plain scale.
    b->Append(Tween::LocalMoveScale(moved, at, 1.0f, 1.1f));
    const float steps[] = {1 / 60.f, 1 / 30.f, 0.013f, 1 / 60.f, 0.05f, 0.007f, 0.04f, 0.1f, 0.02f};
    // The timeline is 0.15 + 0.15 + 1.1 = 1.4 s and nine steps cover about 0.297 s, so it ends
    // well before 120 frames. The cap turns a sequence that never ends into a failed check instead
    // of an endless loop.
    for (int i = 0; i < 120 && b->IsActive(); ++i) {
        Tick(steps[i % 9]);
        EXPECT_EQ(moved->localScale(), scaled->localScale()) << "at " << now;
        EXPECT_EQ(moved->localPosition(), scaled->localPosition()) << "at " << now;
    }
    EXPECT_FALSE(a->IsActive());
    EXPECT_FALSE(b->IsActive());
}
