/*
 * Checks the easing functions through their shared evaluation call: end points and clamping for
 * each listed curve, sample values with a simple closed form, and the symmetry of the in-out
 * curves. Name lookup is tested in both directions, including its fallback.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loops go over this list, so a curve missing from it would go unnoticed without the
    // count.
    ASSERT_EQ(AllEases().size(), 31u);
    for (Ease e : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(e)));
        // Exact comparison on purpose: a formula that only comes close to 0 or 1 fails here.
        EXPECT_EQ(EvaluateEase(e, 0), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1), 1.0f);
        // Out of range input is clamped, never extrapolated.
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1.0f);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Some of the arithmetic: OutQuad at 0.5 is 1 - 0.5² = 0.75, InOutQuad at 0.25 is 2 x 0.25² =
    // 0.125, and InExpo at 0.5 is 2 to the power -5 = 0.03125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1 - 0.03125f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},  // dips below zero before leaving
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f},  // first landing
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, InOutCurvesArePointSymmetricAboutTheMiddle) {
    const Ease inOut[] = {Ease::InOutSine,    Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                          Ease::InOutQuint,   Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutBack,
                          Ease::InOutElastic, Ease::InOutBounce};
    for (Ease e : inOut) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_NEAR(EvaluateEase(e, 0.5f), 0.5f, 1e-5f);
        // Points below the middle are enough, since each is paired with its mirror: 0.1 with 0.9.
        for (float t : {0.1f, 0.2f, 0.35f, 0.45f})
            EXPECT_NEAR(EvaluateEase(e, t) + EvaluateEase(e, 1 - t), 1.0f, 1e-4f) << "t=" << t;
    }
}

TEST(Ease, NamesRoundTripAndMatchIgnoringCase) {
    for (Ease e : AllEases()) EXPECT_EQ(EaseFromName(EaseName(e)), e) << EaseName(e);
    EXPECT_EQ(EaseFromName("outquad"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName("INOUTBOUNCE"), Ease::InOutBounce);
    // An unknown name gives OutQuad unless the caller passes another fallback, as the next check
    // does.
    EXPECT_EQ(EaseFromName("NoSuchEase"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName("", Ease::Linear), Ease::Linear);
}
