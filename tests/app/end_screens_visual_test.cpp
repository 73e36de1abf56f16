// The game screen's states as a player sees them, in real pixels: the start of a game in both editions, a
// new-best banner, the revival countdown half-way and the game-over screen with its rank tip and progress.
// Set BP_SCREENSHOT_DIR to keep the frames.
#include "engine/ui/Text.h"
#include "game/screens/PassBorderUI.h"
#include "game/screens/RevivalBorderUI.h"
#include "game/screens/SgHint.h"
#include "tests/app/ScreensFixture.h"

namespace {

class StatesTest : public ScreensFixture {};

TEST_F(StatesTest, TheCashEditionShowsTheBalanceAndTheLeaderboard) {
    Store("QnUserData", R"({"totalCash": 1250})");
    Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "bestScore": 2380})");
    Store("GameSaveData", SavedGame({56, 57, 58, 63}, {1, 6, 12}, 120));
    Launch();
    auto* balance = Game::SgHint::Instance()->txtCash.get();
    EXPECT_EQ(balance->text, "12.5") << "the first frame already shows the balance in its one format";
    Wait(1.5);
    Shot("hud-cash");
    EXPECT_TRUE(Shown(Hud().cash));
    EXPECT_TRUE(Shown(Hud().rankBtn));
    EXPECT_TRUE(Shown(Hud().redEnvelope));
    EXPECT_EQ(balance->text, "12.5");
    EXPECT_EQ(Hud().topScore->text, "2380");
    EXPECT_EQ(Hud().curScore->text, "120");
}

TEST_F(StatesTest, ThePlainEditionHidesEveryCashObject) {
    PlainEdition();
    Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "bestScore": 2380})");
    Store("GameSaveData", SavedGame({56, 57, 58, 63}, {1, 6, 12}, 120));
    Launch();
    Wait(1.5);
    Shot("hud-plain");
    EXPECT_FALSE(Shown(Hud().cash));
    EXPECT_FALSE(Shown(Hud().rankBtn));
    EXPECT_FALSE(Shown(Hud().redEnvelope));
    EXPECT_TRUE(engine::GameObject::Find("btnSetting"));
    EXPECT_TRUE(engine::GameObject::Find("refreshButton"));
}

TEST_F(StatesTest, ANewBestPlaysTheBanner) {
    Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "bestScore": 50, "weeklyBest": 40})");
    Store("GameSaveData", SavedGame(Row(0, {3}), {1, 1, 1}, 45));
    Launch();
    Wait(1.5);
    Drag(0, 3);
    Wait(0.5);
    Shot("new-best");
    ASSERT_TRUE(Shown(Hud().refreshTopAnim));
}

TEST_F(StatesTest, AComboGlowsBehindTheScoreAndItsMarkerPops) {
    Store("UserGameData", kVeteran);
    Store("GameSaveData",
          SavedGame(Join(Row(4, {3}), Col(3, {4})), {1, 1, 1}, 320, R"(, "continueCrush": 2)"));
    Launch();
    Wait(1.5);
    Drag(0, 4 * 8 + 3);
    Wait(0.25);
    Shot("combo");
    EXPECT_TRUE(Shown(Hud().sgComboIdle->gameObject()));
    EXPECT_EQ(Hud().sgComboIdle->current(), "idle");
}

// One piece of three still fits: the refresh button glows; without items it shows its plus.
TEST_F(StatesTest, TheRefreshHintAndThePlusWithoutItems) {
    std::vector<int> filled;
    for (int i = 3; i < 64; ++i) filled.push_back(i);
    Store("UserGameData", kVeteran);
    Store("GameSaveData", SavedGame(filled, {5, 22, 13}, 200));
    Launch();
    Wait(1.5);
    Shot("refresh-hint");
    EXPECT_TRUE(Hud().refreshHintShown());
    EXPECT_FALSE(Shown(Hud().refreshImgAdd));
    FreshData();
    Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "refreshItemCount": 0})");
    Store("GameSaveData", SavedGame({}, {1, 6, 12}, 200));
    Launch();
    Wait(1.5);
    Shot("refresh-plus");
    EXPECT_TRUE(Shown(Hud().refreshImgAdd));
}

TEST_F(StatesTest, TheRevivalCountdownHalfWay) {
    LaunchAboutToJam(1234);
    Jam();
    Wait(1.6);
    ASSERT_TRUE(PopupOpen("RevivalBorderUI"));
    Wait(4.9);  // half-way through the 10 s countdown (it opened 1.5 s after the jam)
    Shot("revival-half-way");
    auto* revival = Popup<Game::RevivalBorderUI>();
    EXPECT_EQ(revival->txtCountDown->text, "5");
    EXPECT_NEAR(revival->imgCountDown->fillAmount, 0.5f, 0.06f);
}

TEST_F(StatesTest, TheGameOverScreenWithItsRankTipAndProgress) {
    Store("QnUserData", R"({"totalCash": 1250})");
    LaunchAboutToJam(1299, "",
                     R"({"tutorialStep": 1, "courseFlags": [0, 1], "bestScore": 2500, "weeklyBest": 1800})");
    WithdrawTiers({{"1", 30, 1, 10, 0}, {"2", 500, 3, 30, 1000}}, 2, 1250);
    Jam();
    Wait(1.5 + 1.6);  // the offer opens, then its close control shows
    ASSERT_TRUE(Tap("btnClose"));
    Wait(3.5);  // the score counts up, grows and fades; the controls come
    ASSERT_TRUE(PopupOpen("PassBorderUI"));
    Wait(3.5);  // the screen's interstitial has closed
    Shot("game-over");
    auto* pass = Popup<Game::PassBorderUI>();
    EXPECT_EQ(pass->txtScore->text, "1300");
}

}  // namespace
