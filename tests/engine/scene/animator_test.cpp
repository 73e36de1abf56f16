/*
 * Drives Animator with an open/close controller and with a small hand-built one, stepping the
 * engine by fixed times and reading back state, normalized time and pose. The popup tests depend
 * on the order in SetUp: the object stays inactive until its components and controller are in
 * place, so activation enters the default state and poses it at once. Parameter changes take
 * effect at the next step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Animator.h"
#include "engine/scene/OpenCloseController.h"

using namespace engine;

namespace {

// Stands in for a popup's group alpha, set through the clip's setter.
class Fader : public Component {
  public:
    // Starts outside the 0 to 1 range of the fade, so a test that reads 0 or 1 knows the clip has
    // really set it.
    float alpha = -1;
};

// Does nothing on an object without a Fader, so the look can be used on other objects too.
void SetFade(GameObject& go, float a) {
    if (auto* f = go.GetComponent<Fader>()) f->alpha = a;
}

// The dialog controller: Open grows from 0.6 with an overshoot and fades in; Close shrinks and fades out.
AnimatorControllerRef PopupController() {
    OpenCloseLook look;
    look.fade = SetFade;
    return MakeOpenCloseController(look);
}

class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        popup = GameObject::Create("popup");
        popup->SetActive(false);
        fader = popup->AddComponent<Fader>();
        animator = popup->AddComponent<Animator>();
        animator->controller = PopupController();
        popup->SetActive(true);
    }
    // The default step of 0.05 s divides the state lengths evenly: 6 frames for Open and 4 for
    // Close.
    void Frames(int n, float dt = 0.05f) {
        for (int i = 0; i < n; ++i) engine.Step(dt);
    }
    float Scale() const { return popup->transform()->localScale().x; }

    Engine engine;
    GameObject* popup = nullptr;
    Fader* fader = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, OpensOnActivationAndClosesWhenTheParameterDrops) {
    EXPECT_TRUE(animator->HasController());
    EXPECT_TRUE(animator->HasState(0, "Open"));
    EXPECT_TRUE(animator->HasState(0, "Close"));
    EXPECT_FALSE(animator->HasState(0, "Missing"));
    EXPECT_FALSE(animator->HasState(1, "Open"));
    // Posed at the start at once, so the first frame does not flash at full size.
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    // No step has run yet, so this pose comes from the activation in SetUp.
    EXPECT_FLOAT_EQ(Scale(), 0.6f);
    EXPECT_FLOAT_EQ(fader->alpha, 0);

    // 3 frames are 0.15 s, half of Open's 0.3 s. The 4 frames that follow pass its end, where the
    // pose must hold at full size.
    Frames(3);
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 1e-4f);
    EXPECT_GT(fader->alpha, 0.9f);
    EXPECT_GT(Scale(), 1.0f);  // OutBack overshoots on the way
    Frames(4);
    EXPECT_GE(animator->NormalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FLOAT_EQ(fader->alpha, 1);

    animator->SetBool("IsOpen", false);
    EXPECT_FALSE(animator->GetBool("IsOpen"));
    EXPECT_EQ(animator->CurrentStateName(), "Open");  // transitions wait for the animator's update
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Close");
    // The frame that switches state also advances the new one: 0.05 s of Close's 0.2 s is 0.25.
    EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-4f);
    Frames(4);
    EXPECT_GE(animator->NormalizedTime(), 1.0f);
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    EXPECT_FLOAT_EQ(fader->alpha, 0);

    animator->SetBool("IsOpen", true);
    Frames(1);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
}

TEST_F(AnimatorTest, ReactivationStartsOverFromTheDefaults) {
    Frames(10);
    animator->SetBool("IsOpen", false);
    Frames(10);
    EXPECT_EQ(animator->CurrentStateName(), "Close");
    popup->SetActive(false);
    popup->SetActive(true);
    // IsOpen was false before the object was deactivated, so reactivating restores the parameter's
    // default as well as the state. Otherwise the popup would head straight back to Close.
    EXPECT_TRUE(animator->GetBool("IsOpen"));
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0);
    EXPECT_FLOAT_EQ(Scale(), 0.6f);
}

TEST_F(AnimatorTest, UnscaledTimeAnimatesWhileTheGameIsPaused) {
    Time::SetTimeScale(0);
    Frames(2);
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0);
    animator->updateMode = Animator::UpdateMode::UnscaledTime;
    Frames(2);
    // The two frames at time scale 0 added nothing, so just the last two count: 0.1 s of 0.3 s is
    // one third.
    EXPECT_NEAR(animator->NormalizedTime(), 1.0f / 3, 1e-4f);
}

TEST(AnimatorExitTime, TransitionWaitsForItsExitTime) {
    Engine engine;
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Intro", 0.25f);
    c->AddState("Idle", 1.0f, true);
    c->defaultState = "Intro";
    auto& t = c->AddTransition("Intro", "Idle", "Go", true);
    t.hasExitTime = true;
    t.exitTime = 1;
    // Go is true from the start, so the transition's condition is already met and the exit time
    // alone holds it back.
    c->AddParameter("Go", true);
    auto* a = GameObject::Create("a")->AddComponent<Animator>();
    a->controller = c;
    std::vector<std::string> entered;
    a->stateEntered.Add([&](const std::string& s) { entered.push_back(s); });
    // 0.0625 is exact in binary, so four steps add up to Intro's 0.25 s without rounding. The
    // state must still be Intro after them and change on the fifth.
    for (int i = 0; i < 4; ++i) engine.Step(0.0625f);
    EXPECT_EQ(a->CurrentStateName(), "Intro");
    engine.Step(0.0625f);
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    EXPECT_EQ(entered, (std::vector<std::string>{"Intro", "Idle"}));
    // Asking for an unknown state is reported by the return value.
    EXPECT_FALSE(a->Play("Nowhere"));
}

}  // namespace
