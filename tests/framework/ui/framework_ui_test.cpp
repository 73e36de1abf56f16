/*
 * Runs the UI helpers against an Engine that each test builds locally and moves on by hand, so
 * time passes only by the seconds given to Step. Event callbacks write into local variables, and
 * the address of such a variable is the key that later removes the callback. Managers are fetched
 * through Instance() after the Engine exists, and the loading tests step once before their first
 * request. The expected values follow from step length times step count.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/SkeletonAnimation.h"
#include "framework/ui/BezierMove.h"
#include "framework/ui/LoadingManager.h"
#include "framework/ui/SkeletalAutoPlay.h"
#include "framework/ui/UIFps.h"

using namespace engine;
using namespace TarnFramework;

TEST(LoadingManagerTest, ProgressClimbsOnePercentPerFrameAndEndsWithTheLoad) {
    Engine engine;
    engine.RegisterScene(0, "Menu", [] {});
    engine.RegisterScene(1, "Game", [] { GameObject::Create("board"); });
    std::vector<float> progress;
    int ends = 0;
    LoadingManager::LoadProcessEvent.Add([&](float p) { progress.push_back(p); }, &progress);
    LoadingManager::LoadEndEvent.Add([&] { ++ends; }, &ends);
    LoadingManager* m = LoadingManager::Instance();
    engine.Step(0.016f);  // its start subscribes to scene loads
    // An index below zero, one past the last registered scene and an empty name are refused
    // without a progress event.
    m->LoadScene(-1);
    m->LoadScene(2);
    m->LoadScene(std::string());
    EXPECT_TRUE(progress.empty());
    m->LoadScene(1);
    for (int i = 0; i < 120; ++i) engine.Step(0.016f);
    // Frames before the engine reports any progress repeat 0.
    std::erase(progress, 0.0f);
    // Steps of 0.01 from 0.01 up to 1.00 make exactly 100 values, which fit into the 120 frames
    // with room for the leading zeros.
    ASSERT_EQ(progress.size(), 100u);
    EXPECT_FLOAT_EQ(progress.front(), 0.01f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    for (std::size_t i = 1; i < progress.size(); ++i)
        EXPECT_NEAR(progress[i] - progress[i - 1], 0.01f, 1e-4f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(engine.activeScene().name, "Game");
    // The events are static and outlive this test, while the callbacks hold references to its
    // locals, so both must be removed before it returns.
    LoadingManager::LoadProcessEvent.Remove(&progress);
    LoadingManager::LoadEndEvent.Remove(&ends);
}

// A second request during a load replaces its target: the same load goes on, and ends in the new scene.
TEST(LoadingManagerTest, ASecondLoadReplacesTheTargetOfTheLoadUnderWay) {
    Engine engine;
    engine.RegisterScene(0, "Menu", [] {});
    engine.RegisterScene(1, "Game", [] {});
    engine.RegisterScene(2, "Shop", [] {});
    std::vector<float> progress;
    int starts = 0, ends = 0;
    LoadingManager::LoadStartEvent.Add([&] { ++starts; }, &starts);
    LoadingManager::LoadProcessEvent.Add([&](float p) { progress.push_back(p); }, &progress);
    LoadingManager::LoadEndEvent.Add([&] { ++ends; }, &ends);
    LoadingManager* m = LoadingManager::Instance();
    engine.Step(0.016f);
    m->LoadScene(1);
    for (int i = 0; i < 30; ++i) engine.Step(0.016f);
    // After 30 frames at one percent each the load stands near 0.3 at most, so the next requests
    // arrive in mid-load.
    ASSERT_GT(progress.back(), 0.1f);
    m->LoadScene(7);  // no such scene: ignored
    m->LoadScene("Shop");
    for (int i = 0; i < 120; ++i) engine.Step(0.016f);
    EXPECT_EQ(starts, 1);
    for (std::size_t i = 1; i < progress.size(); ++i)
        ASSERT_GE(progress[i], progress[i - 1]) << "restarted at " << i;
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(engine.activeScene().name, "Shop");
    EXPECT_EQ(ends, 1);
    // Once it is done, a new request is a new load.
    m->LoadScene(0);
    for (int i = 0; i < 120; ++i) engine.Step(0.016f);
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(engine.activeScene().name, "Menu");
    EXPECT_EQ(ends, 2);
    LoadingManager::LoadStartEvent.Remove(&starts);
    LoadingManager::LoadProcessEvent.Remove(&progress);
    LoadingManager::LoadEndEvent.Remove(&ends);
}

TEST(BezierTest, PathsSampleTheCurveAfterTheStart) {
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25, so x = 0.5 * 1 + 0.25 * 2 = 1 and y = 0.5 * 2
    // = 1.
    EXPECT_EQ(BezierUtils::Bezier2({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 0.5f), (Vec3{1, 1, 0}));
    Engine engine;
    auto* mover = GameObject::Create("m")->AddComponent<BezierMove>();
    auto tween = mover->DoBezier({1, 2, 0}, {2, 0, 0}, 0.5f, 3);
    const auto path = mover->Bezier2Path({0, 0, 0}, {1, 2, 0}, {2, 0, 0});
    ASSERT_EQ(path.size(), 3u);
    // The first point is already a third of the way along, with y = 2 * 2/3 * 1/3 * 2 = 8/9, so
    // the start is not part of the path.
    EXPECT_NEAR(path[0].y, BezierUtils::Bezier2({0, 0, 0}, {1, 2, 0}, {2, 0, 0}, 1.0f / 3).y, 1e-6);
    EXPECT_EQ(path[2], (Vec3{2, 0, 0}));
    // 40 steps of 0.016 s make 0.64 s, longer than the 0.5 s move.
    for (int i = 0; i < 40; ++i) engine.Step(0.016f);
    EXPECT_NEAR(mover->transform()->position().x, 2, 1e-4);
    EXPECT_NEAR(mover->transform()->position().y, 0, 1e-4);
}

TEST(SkeletalAutoPlayTest, PlaysOnActivationAndSwitchingToTheSameNameDoesNotRestart) {
    Engine engine;
    GameObject* obj = GameObject::Create("anim");
    // The object stays inactive while its components are added and filled in, so activation finds
    // the animation name and durations already set.
    obj->SetActive(false);
    auto* skeleton = obj->AddComponent<SkeletonAnimation>();
    skeleton->startingAnimation = "idle";
    skeleton->startingLoop = true;
    skeleton->durations = {{"idle", 1.0f}, {"win", 0.5f}};
    auto* autoPlay = obj->AddComponent<SkeletalAutoPlay>();
    int completions = 0;
    autoPlay->onCompleteEvent.Add([&] { ++completions; }, &completions);
    obj->SetActive(true);
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(skeleton->current(), "idle");
    const float before = skeleton->normalizedTime();
    autoPlay->SetAnimation("idle");
    EXPECT_FLOAT_EQ(skeleton->normalizedTime(), before);
    autoPlay->SetAnimation("win");
    EXPECT_EQ(skeleton->current(), "win");
    // 1.2 s holds two full passes of the 0.5 s win animation. Idle ran for 0.2 s of its 1 s, so it
    // adds no completion.
    for (int i = 0; i < 12; ++i) engine.Step(0.1f);
    EXPECT_GE(completions, 2);  // looping: every pass reports
}

TEST(UIFpsTest, ColourByAverageRate) {
    struct Case {
        float fps;
        Color color;
    };
    // 20 and 25 sit exactly on the limits: 20 is already yellow and 25 already green.
    for (const Case c : {Case{19, {1, 0, 0, 1}}, Case{20, {1, 0.92f, 0.016f, 1}}, Case{25, {0, 1, 0, 1}}}) {
        Engine engine;
        UIFps* fps = UIFps::Instance();
        for (int i = 0; i < 40; ++i) engine.Step(1.0f / c.fps);
        EXPECT_EQ(fps->textColor, c.color) << c.fps << " " << fps->textData;
        // A backward search from position 0 can match only at the start, which makes this a prefix
        // test.
        EXPECT_EQ(fps->textData.rfind("FPS:", 0), 0u);
    }
}

#include "engine/ui/CanvasGroup.h"
#include "framework/ui/GameTips.h"

TEST(GameTipsTest, TipsGoToThePlatformToastAndTheOverlayFadesOnRealTime) {
    Engine engine;
    std::vector<std::string> toasts;
    GameTips::showToast = [&](const std::string& t) { toasts.push_back(t); };
    GameTips::PopTips("本局已达使用上限！");
    // Without a hook a tip is still recorded in shown(), but no toast goes out. The hook also
    // refers to the local vector, so it must not outlive it.
    GameTips::showToast = nullptr;
    GameTips::PopTips("请先完成引导！");
    EXPECT_EQ(toasts, (std::vector<std::string>{"本局已达使用上限！"}));
    EXPECT_EQ(GameTips::Instance()->shown().size(), 2u);

    GameTips::Instance()->Create();
    TipText* tip = GameTips::Instance()->tipText();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->label->fontSize, 45);
    auto* canvas = GameObject::Find("TipCanvas")->GetComponent<UiCanvas>();
    EXPECT_EQ(canvas->sortingOrder, 32766);
    engine.time().timeScale = 0;  // runs on real time
    const float y0 = tip->group->transform()->localPosition().y;
    tip->Show("剩余3次");
    EXPECT_EQ(tip->label->text, "剩余3次");
    for (int i = 0; i < 40; ++i) engine.Step(0.016f);  // 0.64 s
    EXPECT_FLOAT_EQ(tip->group->alpha, 1.0f);
    EXPECT_NEAR(tip->group->transform()->localPosition().y - y0, 50.0f, 1e-3f);
    for (int i = 0; i < 150; ++i) engine.Step(0.016f);  // past 2.5 s
    EXPECT_FLOAT_EQ(tip->group->alpha, 0.0f);
}
