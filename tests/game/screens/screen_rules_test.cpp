// The exact numbers of the game screens: count-ups, the revival countdown's text, the rank tip's
// percentage, the withdrawal progress and the money formats.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Text.h"
#include "game/screens/CountUp.h"
#include "game/screens/GameUIManager.h"
#include "game/screens/MoneyText.h"
#include "game/screens/NumberText.h"
#include "game/screens/PassBorderUI.h"
#include "game/screens/RevivalBorderUI.h"

namespace {
using Game::CashCountUp;
using Game::CountUp;

// The values a count shows when stepped every `interval` seconds from time 0 until it ends.
std::vector<int> Count(int from, int to, float maxDuration, double interval) {
    CountUp count(from, to, maxDuration, 0);
    std::vector<int> shown;
    for (int step = 0; !count.done() && step < 1000; ++step) shown.push_back(count.Step(step * interval));
    return shown;
}

TEST(CountUpTest, SmallCountsAddOneAStepAndEndOnTheTarget) {
    EXPECT_EQ(Count(0, 3, 0.6f, 0.05), (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(Count(5, 5, 0.6f, 0.05), (std::vector<int>{5}));
    // Counting down is not a count: it shows the target at once.
    EXPECT_EQ(Count(9, 4, 0.6f, 0.05), (std::vector<int>{4}));
}

TEST(CountUpTest, LargeCountsTakeShareOfTheDistanceAndNeverPassTheTarget) {
    // A step of 0.125 s of 0.5 s adds a quarter of the distance, after the first step's 1; at 0.5 s the
    // count ends on the target (times chosen exact in binary).
    const std::vector<int> shown = Count(0, 120, 0.5f, 0.125);
    EXPECT_EQ(shown, (std::vector<int>{1, 31, 61, 91, 120}));
    const std::vector<int> overshooting = Count(0, 100, 0.5f, 0.25);  // 1, then 51, then 101 shown as 100
    EXPECT_EQ(overshooting, (std::vector<int>{1, 51, 100}));
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i], shown[i - 1]);
        EXPECT_LE(shown[i], 120);
    }
    // The time limit ends any count, however far it still is from the target.
    const std::vector<int> slow = Count(0, 2000000000, 0.6f, 0.25);
    EXPECT_EQ(slow.back(), 2000000000);
    EXPECT_LE(slow.size(), 4u);
}

// The routine counts a real label in game time.
TEST(CountUpTest, NumAddShowsEachValueOfTheCountOnTheLabel) {
    engine::Engine engine;
    auto* obj = engine::GameObject::Create("label");
    auto* label = obj->AddComponent<engine::Text>();
    auto* owner = obj->AddComponent<engine::Component>();
    owner->StartCoroutine(Game::GameUIManager::NumAdd(label, 0, 3, 0.6f, 0.05f));
    std::vector<std::string> seen{label->text};
    for (int i = 0; i < 30; ++i) {
        engine.Step(1.0f / 60);
        if (label->text != seen.back()) seen.push_back(label->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(engine.runningRoutineCount(), 0u);
}

// Score labels are written in place: the same text as the standard formatting, over a text of any length.
TEST(NumberTextTest, WritesWhatToStringWouldOverAnyPreviousText) {
    const int values[] = {0, 7, 42, 999, 1000, -5, 123456789, INT_MAX, INT_MIN};
    const std::string previous[] = {"", "0", "12", "+9999", "a much longer text than any number"};
    for (int v : values)
        for (const std::string& before : previous) {
            std::string text = before;
            Game::SetNumberText(text, v);
            EXPECT_EQ(text, std::to_string(v)) << "over \"" << before << "\"";
            Game::SetNumberText(text, v, '+');
            EXPECT_EQ(text, "+" + std::to_string(v));
        }
}

TEST(CashCountUpTest, CentsOneAtATimeUnlessMoreThanTheStepsAllow) {
    struct Case {
        float yuan;
        int steps;
        float increment;
    };
    // 0.6 s holds twelve steps of 0.05 s.
    for (const Case c : {Case{0.05f, 5, 0.01f}, Case{0.12f, 12, 0.01f}, Case{3.0f, 12, 0.25f}}) {
        CashCountUp count(0, c.yuan, 0.6f);
        EXPECT_FLOAT_EQ(count.increment(), c.increment) << c.yuan;
        std::vector<float> shown;
        while (!count.done() && shown.size() < 100) shown.push_back(count.Step());
        ASSERT_EQ(static_cast<int>(shown.size()), c.steps) << c.yuan;
        for (int i = 0; i < c.steps; ++i)
            EXPECT_NEAR(shown[static_cast<std::size_t>(i)], c.increment * (i + 1), 1e-4f);
        EXPECT_EQ(shown.back(), c.yuan);
    }
    // An amount with odd cents ends exactly on it.
    CashCountUp odd(0, 0.13f, 0.6f);
    float last = 0;
    while (!odd.done()) last = odd.Step();
    EXPECT_EQ(last, 0.13f);
}

TEST(RevivalTextTest, WholeSecondsRoundedUpAndZeroAtTheEnd) {
    using R = Game::RevivalBorderUI;
    EXPECT_EQ(R::CountdownText(9.95f), "10");
    EXPECT_EQ(R::CountdownText(9.0f), "10");
    EXPECT_EQ(R::CountdownText(8.99f), "9");
    EXPECT_EQ(R::CountdownText(0.04f), "1");
    EXPECT_EQ(R::CountdownText(0), "0");
    EXPECT_EQ(R::CountdownText(-0.03f), "0");
    EXPECT_EQ(R::RemainText(2), "剩余2次");
}

TEST(RankTipTest, PercentageOfPlayersBeaten) {
    using P = Game::PassBorderUI;
    EXPECT_EQ(P::RankTipPercent(101), 5);
    EXPECT_EQ(P::RankTipPercent(1300), 52);
    EXPECT_EQ(P::RankTipPercent(14999), 98);
    EXPECT_EQ(P::RankTipText(1300), "本次得分超越了<color=yellow>52%</color>玩家！");
}

TEST(TierProgressTest, TheFirstThirtyPercentOfTheVideosFillHalfTheBar) {
    struct Case {
        int videos, limit, previous;
        bool full;
        float slider;
        const char* text;
    };
    const Case cases[] = {
        {2, 10, 0, false, 2.f / 3 * 50 / 100, "33.3%"},
        {3, 10, 0, false, 0.5f, "50.0%"},
        {10, 10, 0, true, 0, "100%"},
        {12, 10, 0, true, 0, "100%"},
        {16, 30, 10, false, 0.5f, "50.0%"},
        {11, 30, 10, false, 1.f / 6 * 50 / 100, "8.3%"},
        {20, 30, 10, false, (4.f / 14 * 50 + 50) / 100, "64.3%"},
        {0, 10, 0, false, 0, "0%"},
        {5, 30, 10, false, 0, "0%"},  // fewer videos than the tier before asked for
        {3, 2, 10, true, 0, "100%"},  // a tier below the previous one is reached at once
    };
    for (const Case& c : cases) {
        const auto p = Game::PassBorderUI::TierProgress(c.videos, c.limit, c.previous);
        EXPECT_EQ(p.full, c.full) << c.videos << "/" << c.limit;
        EXPECT_EQ(p.text, c.text) << c.videos << "/" << c.limit;
        if (!c.full) {
            EXPECT_NEAR(p.slider, c.slider, 1e-4f) << c.videos << "/" << c.limit;
        }
    }
}

TEST(MoneyTextTest, YuanWithUpToTwoDecimalsOrAlwaysTwo) {
    struct Case {
        int fen;
        const char* trimmed;
        const char* fixed;
    };
    for (const Case c :
         {Case{0, "0", "0.00"}, Case{5, "0.05", "0.05"}, Case{50, "0.5", "0.50"}, Case{1250, "12.5", "12.50"},
          Case{1200, "12", "12.00"}, Case{-5, "-0.05", "-0.05"}, Case{INT_MAX, "21474836.47", "21474836.47"},
          Case{INT_MIN, "-21474836.48", "-21474836.48"}}) {
        EXPECT_EQ(Game::YuanText(c.fen), c.trimmed) << c.fen;
        EXPECT_EQ(Game::YuanFixed2(c.fen), c.fixed) << c.fen;
    }
}

}  // namespace
