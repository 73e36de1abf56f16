// The revival offer and the game-over screen in the running game, driven by taps.
#include "game/board/BlockGroup.h"
#include "game/screens/PassBorderUI.h"
#include "game/screens/RevivalBorderUI.h"
#include "tests/app/ScreensFixture.h"

namespace {
using Game::GameDataManager;
using Game::GameProcess;

class EndScreensTest : public ScreensFixture {
  protected:
    Game::RevivalBorderUI* Revival() { return Popup<Game::RevivalBorderUI>(); }
    Game::PassBorderUI* Pass() { return Popup<Game::PassBorderUI>(); }
    // Jams a game worth a revival and waits for the offer.
    void ReachTheOffer(const std::string& extra = "") {
        LaunchAboutToJam(1000, extra);
        Jam();
        Wait(1.6);
        ASSERT_TRUE(PopupOpen("RevivalBorderUI"));
    }
};

TEST_F(EndScreensTest, TheOfferCountsDownInWholeSecondsAndShowsItsCloseControlLate) {
    Store("GameConfig", R"({"reliveMax": 3, "reliveScore": 100, "itemUseMax": 3, "adItemNum": 1})");
    ReachTheOffer(R"(, "reliveCount": 1)");
    EXPECT_EQ(Revival()->remainLabel->text, "剩余2次");
    EXPECT_EQ(Revival()->txtCountDown->text, "10");
    EXPECT_FALSE(Shown(Revival()->btnClose));
    std::vector<std::string> seconds{Revival()->txtCountDown->text};
    while (PopupOpen("RevivalBorderUI") && seconds.size() < 20) {
        Frames(1);
        if (Revival()->txtCountDown->text != seconds.back()) seconds.push_back(Revival()->txtCountDown->text);
        if (seconds.size() == 3) {
            EXPECT_TRUE(Shown(Revival()->btnClose));  // 1.5 s have passed by "8"
        }
    }
    EXPECT_EQ(seconds, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    // Timed out: the game ends at once, without another offer.
    Frames(2);
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
    EXPECT_TRUE(PopupOpen("PassBorderUI"));
    EXPECT_EQ(Save().reliveCount, 1);
}

TEST_F(EndScreensTest, RevivingByVideoDealsFreshPiecesThatFitAndPlayGoesOn) {
    ReachTheOffer();
    ASSERT_TRUE(Tap("btnRevival"));
    Wait(0.1);
    EXPECT_EQ(HostCalls(R"(AdManager.showVideo("Revival"))"), 1);
    // The advert mask stops the game's time: the countdown waits for the video.
    const std::string during = Revival()->txtCountDown->text;
    Wait(3);  // loading, the 1 s video, the reward card, then the offer's closing
    EXPECT_FALSE(PopupOpen("RevivalBorderUI"));
    EXPECT_EQ(during, "10");
    EXPECT_EQ(Save().reliveCount, 1);
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Gameing);
    EXPECT_FALSE(Hud().refreshHintShown());
    ASSERT_EQ(Field().GetCubeGroup().size(), 3u);
    for (Game::BlockGroup* piece : Field().GetCubeGroup())
        EXPECT_NE(piece->Status, Game::GroupStatus::Disable);
    Wait(3);
    EXPECT_FALSE(PopupOpen("PassBorderUI"));
}

TEST_F(EndScreensTest, AVideoNotWatchedChangesNothingAndTheCountdownGoesOn) {
    host_["video"] = "skip";
    ReachTheOffer();
    ASSERT_TRUE(Tap("btnRevival"));
    Wait(2.5);
    EXPECT_TRUE(PopupOpen("RevivalBorderUI"));
    EXPECT_EQ(Save().reliveCount, 0);
    Wait(10);
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
    EXPECT_EQ(Save().reliveCount, 0);
}

TEST_F(EndScreensTest, GivingUpEndsTheGameAtOnce) {
    ReachTheOffer();
    Wait(1.6);
    ASSERT_TRUE(Tap("btnClose"));
    Wait(0.3);  // the offer's closing animation
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
    EXPECT_TRUE(PopupOpen("PassBorderUI"));
    EXPECT_TRUE(Played("kBtn"));
}

// The close handler runs after every closing; after a revival it only returns to play.
TEST_F(EndScreensTest, AfterARevivalTheNextJamIsOfferedAgainWhileRevivalsRemain) {
    Store("GameConfig", R"({"reliveMax": 1, "reliveScore": 100})");
    ReachTheOffer();
    ASSERT_TRUE(Tap("btnRevival"));
    Wait(3);
    ASSERT_EQ(GameDataManager::gameProcess(), GameProcess::Gameing);
    // No revival is left: the next jam ends the game.
    Hud().ForceFail();
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Over);
    Wait(1.6);
    EXPECT_TRUE(PopupOpen("PassBorderUI"));
}

class GameOverTest : public EndScreensTest {
  protected:
    // Ends a game at `score` by giving up the offer (or at once when it is below the revival score).
    void EndAt(int score, const std::string& user = kVeteran) {
        LaunchAboutToJam(score - 1, "", user);
        WithdrawTiers({{"1", 30, 1, 10, 0}, {"2", 500, 3, 30, 1000}}, 16, 1250);
        Jam();
        Wait(1.6);
        if (PopupOpen("RevivalBorderUI")) {
            Wait(1.6);
            ASSERT_TRUE(Tap("btnClose"));
        }
        Wait(0.4);
        ASSERT_TRUE(PopupOpen("PassBorderUI"));
    }
    int ShownTip() {
        int shown = -1;
        for (int i = 0; i < Pass()->rankTips->transform()->childCount(); ++i)
            if (Pass()->rankTips->transform()->GetChild(i)->gameObject()->activeSelf()) shown = i;
        return shown;
    }
};

TEST_F(GameOverTest, TheRankTipByScoreAndRecord) {
    const std::string oldBest =
        R"({"tutorialStep": 1, "courseFlags": [0, 1], "bestScore": 90000, "weeklyBest": 90000})";
    struct Case {
        int score;
        const std::string user;
        int tip;
        bool rankButton;
        const char* text;
    };
    const Case cases[] = {
        {100, oldBest, -1, false, nullptr},
        {101, oldBest, 2, true, "本次得分超越了<color=yellow>5%</color>玩家！"},
        {15000, oldBest, 1, true, nullptr},
        {101, kVeteran, 0, true, nullptr},  // a new best, whatever the score
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        FreshData();
        EndAt(c.score, c.user);
        EXPECT_EQ(ShownTip(), c.tip);
        EXPECT_EQ(Shown(Pass()->btnRank), c.rankButton);
        if (c.text) {
            EXPECT_EQ(Pass()
                          ->rankTips->transform()
                          ->GetChild(c.tip)
                          ->gameObject()
                          ->GetComponent<engine::Text>()
                          ->text,
                      c.text);
        }
    }
}

TEST_F(GameOverTest, ScoreRecordsProgressAndTheBorrowedBalance) {
    LaunchAboutToJam(799, "",
                     R"({"tutorialStep": 1, "courseFlags": [0, 1], "bestScore": 2000, "weeklyBest": 500})");
    WithdrawTiers({{"1", 30, 1, 10, 0}, {"2", 500, 3, 30, 1000}}, 16, 1250);
    Quillnet::QnDataManager::Instance()->data.withdrawRecord.push_back(1);  // the first tier is taken
    const engine::Rect before = engine::RectTransform::Of(Hud().cash.get())->ScreenRect();
    Jam();
    Wait(3.2);
    ASSERT_TRUE(Tap("btnClose"));
    Wait(0.2);
    Game::PassBorderUI* pass = Pass();
    ASSERT_TRUE(PopupOpen("PassBorderUI"));
    // The controls wait for the score animation.
    EXPECT_FALSE(Shown(pass->button));
    Wait(1.1);
    EXPECT_EQ(pass->txtScore->text, "800");
    EXPECT_EQ(pass->txtTopScore->text, "2000");
    EXPECT_EQ(pass->txtWeekTopScore->text, "800");
    EXPECT_FALSE(Shown(pass->newRecordAnim));
    EXPECT_TRUE(Shown(pass->newRecordAnim2));
    // The first tier is withdrawn; the second needs 30 videos after the first's 10: 16 is half way.
    EXPECT_EQ(pass->redSliderPercent->text, "50.0%");
    EXPECT_FLOAT_EQ(pass->redEnvelope->value(), 0.5f);
    EXPECT_EQ(pass->txtRedPackCash->text, "5");
    EXPECT_FALSE(Shown(pass->redSliderFull));
    // The balance is lent to the screen where it was on the HUD, drawn over the screen's backdrop.
    EXPECT_EQ(Hud().cash->transform()->parent(), pass->transform()->parent());
    const engine::Rect lent = engine::RectTransform::Of(Hud().cash.get())->ScreenRect();
    EXPECT_NEAR(lent.x, before.x, 1);
    EXPECT_NEAR(lent.y, before.y, 1);
    Wait(1.2);
    EXPECT_TRUE(Shown(pass->button));
    EXPECT_EQ(HostCalls(R"(AdManager.showOptimizedInter("UI_GameOver"))"), 1);
    Wait(3.5);  // the interstitial closes

    ASSERT_TRUE(Tap("btnRestart"));
    Wait(0.4);
    EXPECT_FALSE(PopupOpen("PassBorderUI"));
    EXPECT_EQ(GameDataManager::gameProcess(), GameProcess::Gameing);
    EXPECT_EQ(Save().curScore, 0);
    EXPECT_EQ(Hud().curScore->text, "0");
    EXPECT_EQ(Hud().cash->transform()->parent(), Hud().topInfo->transform());
    const engine::Rect back = engine::RectTransform::Of(Hud().cash.get())->ScreenRect();
    EXPECT_NEAR(back.x, before.x, 1);
    EXPECT_NEAR(back.y, before.y, 1);
    EXPECT_EQ(StoredJson("UserGameData")["weeklyBest"], 800);
}

TEST_F(GameOverTest, WithoutATierThePanelKeepsItsResetState) {
    LaunchAboutToJam(10);
    WithdrawTiers({{"1", 30, 1, 10, 0}}, 3, 0);
    Quillnet::QnDataManager::Instance()->data.withdrawRecord.push_back(1);  // taken
    Jam();
    Wait(1.6);
    Game::PassBorderUI* pass = Pass();
    ASSERT_TRUE(PopupOpen("PassBorderUI"));
    EXPECT_FALSE(pass->_withdrawConfig);
    EXPECT_FLOAT_EQ(pass->redEnvelope->value(), 0);
    EXPECT_FALSE(Shown(pass->redSliderFull));
    EXPECT_TRUE(Shown(pass->btnRedEnvelope));
    EXPECT_FALSE(Shown(pass->btnRedEnvelopeGray));
}

TEST_F(GameOverTest, TheRankTipsButtonOpensTheLeaderboard) {
    EndAt(101);
    ASSERT_TRUE(Shown(Pass()->btnRank));
    // The HUD's own leaderboard button is higher up the screen.
    const auto error = app_->automation().RunStep(engine::Json{{"tap", "btnRank#2"}});
    ASSERT_FALSE(error) << *error;
    Wait(0.5);
    EXPECT_TRUE(PopupOpen("RankPanel"));
}

TEST_F(GameOverTest, ThePlainEditionHasNoRankTip) {
    PlainEdition();
    LaunchAboutToJam(10);
    Jam();
    Wait(1.6);
    ASSERT_TRUE(PopupOpen("PassBorderUI"));
    Wait(6);  // the score animation, then the interstitial
    Shot("game-over-plain");
    EXPECT_FALSE(Shown(Pass()->tipRoot));
    EXPECT_FALSE(engine::GameObject::Find("envelopeProgress"));
}

}  // namespace
