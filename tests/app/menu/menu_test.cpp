// The main menu, the settings and their popups, pressed through the real input path.
#include "engine/core/Application.h"
#include "engine/ui/Localize.h"
#include "framework/ui/GameTips.h"
#include "game/screens/CommentBorderUI.h"
#include "game/screens/HabitChoose.h"
#include "game/screens/LogoffBorder.h"
#include "game/screens/SettingBorderUI.h"
#include "platform/AdManager.h"
#include "tests/app/menu/MenuFixture.h"
#include "tests/support/LogCapture.h"

using namespace Game;

namespace {

class MenuTest : public MenuFixture {
  protected:
    // Opens the settings and waits out the interstitial they may ask for (the host shows it for 3 s).
    SettingBorderUI* OpenSettings() {
        // Popup goes through the manager's Show, so no button needs to be on screen, and the popup
        // can be opened in any scene.
        auto* settings = Popup<SettingBorderUI>();
        Frames(20);
        // The advert is not there on every opening, so the wait depends on it; 3.2 s outlasts its
        // 3 s and leaves the popup free for taps.
        if (Host().advert()) Wait(3.2);
        return settings;
    }
    // Reads the Text beside the Localize component, which is what the player sees after
    // translation. A missing reference or label gives an empty string, so the caller's comparison
    // fails instead of crashing.
    std::string Caption(const engine::Ref<engine::Localize>& caption) {
        auto* label = caption ? caption->GetComponent<engine::Text>() : nullptr;
        return label ? label->text : "";
    }
};

TEST_F(MenuTest, TheLoginButtonShowsInTheCashEditionOffOppoUntilBoundAndTheGameCentreOnlyOnOppo) {
    struct Case {
        const char* host;
        const char* openId;
        bool login;
        bool gameCentre;
    };
    // The login button needs three things at once: a channel other than OPPO, the cash edition and
    // an empty openId. Each of the last three rows breaks just one of them, in that order. The
    // game centre follows the channel alone.
    const Case cases[] = {
        {R"({"data": {"kChannel": "VIVO"}})", "", true, false},
        {R"({})", "", true, false},  // no channel reads as VIVO, no switch as the cash edition
        {R"({"data": {"kChannel": "OPPO"}})", "", false, true},
        {R"({"data": {"kChannel": "VIVO", "kIsRedVersion": false}})", "", false, false},
        {R"({"data": {"kChannel": "VIVO"}})", "wx-1", false, false},
    };
    for (const Case& c : cases) {
        // Every case starts on empty data, or the account and progress of the case before would
        // carry over.
        FreshData();
        Store("QnUserData", std::string(R"({"openId": ")") + c.openId + "\"}");
        Open(0, c.host);
        EXPECT_EQ(Active("btnWeiXinLogin"), c.login) << c.host << c.openId;
        EXPECT_TRUE(Active("btnLogout"));
        // Still so after a tick of the menu.
        Wait(1.1);
        EXPECT_EQ(Active("btnWeiXinLogin"), c.login) << c.host << c.openId;
        Popup<SettingBorderUI>();
        Frames(1);
        EXPECT_EQ(Active("goGameCenterBtn"), c.gameCentre) << c.host;
    }
}

TEST_F(MenuTest, WeChatLoginBindsTheAccountAndHidesTheButton) {
    Open(0, R"({"login": "wx-openid-42"})");
    // Capturing starts after the menu has opened, so the lines found below come from the login and
    // not from the start.
    LogCapture log;
    Tap("btnWeiXinLogin");
    ASSERT_TRUE(Host().dialog());
    Tap("btnLoginAllow");
    Frames(2);
    EXPECT_EQ(Account().openId, "wx-openid-42");
    EXPECT_TRUE(log.Contains(R"("action":"bindWxOpenid")"));
    EXPECT_TRUE(log.Contains(R"("openid":"wx-openid-42")"));
    EXPECT_FALSE(Active("btnWeiXinLogin"));
    const auto& tips = TarnFramework::GameTips::Instance()->shown();
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back(), "成功绑定微信");
    // A refused login binds nothing and the button stays.
    FreshData();
    // The default host is set up without a login id, and the dialog is answered with its deny
    // button.
    Open(0);
    Tap("btnWeiXinLogin");
    Tap("btnLoginDeny");
    Frames(2);
    EXPECT_TRUE(Account().openId.empty());
    EXPECT_TRUE(Active("btnWeiXinLogin"));
}

TEST_F(MenuTest, TheMenuStartsTheGameShowsTheVersionAndTheBannerOnceTheLessonIsDone) {
    Store("GameConfig", R"({"version": "2.3.4"})");
    Open(0);
    auto* version = Find("versionLabel")->GetComponent<engine::Text>();
    // Two versions are joined here: the application's own, and after the underscore the one from
    // the stored GameConfig.
    EXPECT_EQ(version->text, "Ver:" + engine::Application::version() + "_2.3.4");
    EXPECT_EQ(HostCalls("AdManager.showBanner(0)"), 0);  // a new player has not done the lesson
    Tap("btnStart");
    Frames(2);
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_TRUE(Played("kBtn"));

    FreshData();
    Store("UserGameData", kVeteran);
    Open(0);
    EXPECT_EQ(HostCalls("AdManager.showBanner(0)"), 1);
    Tap("btnUserInfo");
    ASSERT_TRUE(Host().dialog());
    Tap("btnPageBack");
    Tap("btnSecretInfo");
    // One call each after both buttons were pressed shows that neither button opens the other's
    // page.
    EXPECT_EQ(HostCalls("PlatformManager.showUserAgreement()"), 1);
    EXPECT_EQ(HostCalls("PlatformManager.showPrivacyPolicy()"), 1);
}

TEST_F(MenuTest, SwitchesFlipTheirLookAndTermAndSurviveARestartOfTheProcess) {
    Store("UserGameData", kVeteran);
    // The plain edition, so no start envelope covers the HUD's settings button.
    Open(1, R"({"data": {"kIsRedVersion": false}})");
    Tap("btnSetting");
    Frames(20);
    // The same wait as in OpenSettings, which cannot be used here because this test opens the
    // popup with the HUD's own button.
    if (Host().advert()) Wait(3.2);
    ASSERT_TRUE(Showing("SettingBorderUI"));
    // The popup is already open; Show is called again only to get hold of its object.
    auto* settings = Popup<SettingBorderUI>();
    EXPECT_TRUE(settings->musicOn->activeSelf());
    // The term is the key and the caption its translation. Both are checked, as a switch could
    // change its key and leave the old word on screen.
    EXPECT_EQ(settings->txtMusic->Term(), "SwitchOn");
    EXPECT_EQ(Caption(settings->txtMusic), "开");
    Tap("btnMusic");
    EXPECT_FALSE(settings->musicOn->activeSelf());
    EXPECT_EQ(settings->txtMusic->Term(), "SwitchOff");
    EXPECT_EQ(Caption(settings->txtMusic), "关");
    EXPECT_FALSE(TarnFramework::AudioManager::Instance()->IsMusicOn());
    EXPECT_TRUE(TarnFramework::AudioManager::Instance()->musicSource()->mute());
    // Two presses turn the sound off and on again. Music is now off and sound on, so after the
    // restart a mix-up between the two settings would show.
    Tap("btnVoice");
    Tap("btnVoice");
    EXPECT_TRUE(TarnFramework::AudioManager::Instance()->IsSoundOn());
    Tap("btnClose");
    Wait(0.5);
    EXPECT_FALSE(Showing("SettingBorderUI"));

    Reopen(1);
    EXPECT_FALSE(TarnFramework::AudioManager::Instance()->IsMusicOn());
    EXPECT_TRUE(TarnFramework::AudioManager::Instance()->IsSoundOn());
    // The old pointer belongs to the app that Reopen destroyed, so the popup has to be fetched
    // anew.
    settings = Popup<SettingBorderUI>();
    Frames(1);
    EXPECT_FALSE(settings->musicOn->activeSelf());
    EXPECT_EQ(Caption(settings->txtMusic), "关");
    EXPECT_TRUE(settings->voiceOn->activeSelf());
    EXPECT_EQ(Caption(settings->txtVoice), "开");
}

TEST_F(MenuTest, TheSettingsShowIdAndVersionAskForTheirAdvertAtMostEveryHalfMinuteAndRestart) {
    Store("UserGameData", kVeteran);
    Store("GameSaveData", SavedGame({0, 1, 2}, {1, 1, 1}, 120));
    Open(1, R"({"data": {"kPid": "P-778"}})");
    // Makes sure the saved game was really loaded; otherwise the zero score after the restart
    // button would prove nothing.
    ASSERT_EQ(Save().curScore, 120);
    auto* settings = Popup<SettingBorderUI>();
    bool closed = false;
    // Set after the popup is shown, because opening it clears the listener. The lambda refers to
    // the local flag, which is reset before the second opening to show that the old listener is
    // gone.
    settings->SetCloseListener([&] { closed = true; });
    Frames(20);
    EXPECT_TRUE(Host().advert());
    Wait(3.2);
    EXPECT_EQ(settings->txtId->text, "P-778");
    EXPECT_EQ(settings->txtVersion->text, engine::Application::version());
    EXPECT_EQ(HostCalls(R"(AdManager.showOptimizedInter("UI_Setting"))"), 1);
    Tap("btnClose");
    Wait(0.5);
    EXPECT_TRUE(closed);
    closed = false;
    Popup<SettingBorderUI>();
    // About 24 s after the first request, still inside the half minute, so the count must stay at
    // one. The waits that follow bring the total to some 36 s, and the next opening may ask again.
    Wait(20);
    EXPECT_EQ(HostCalls(R"(AdManager.showOptimizedInter("UI_Setting"))"), 1);
    Tap("btnClose");
    Wait(0.5);
    EXPECT_FALSE(closed);  // each opening clears what the last opener set
    Wait(11.5);
    OpenSettings();
    EXPECT_EQ(HostCalls(R"(AdManager.showOptimizedInter("UI_Setting"))"), 2);
    Tap("btnRestart");
    Wait(0.5);
    EXPECT_FALSE(Showing("SettingBorderUI"));
    EXPECT_EQ(Save().curScore, 0);
    EXPECT_EQ(Filled(), 0);
    EXPECT_EQ(Field().GetCubeGroup().size(), 3u);
}

TEST_F(MenuTest, TheDragHabitIsChosenInItsPopupKeptAndFollowedByTheBoard) {
    Store("UserGameData", kVeteran);
    // The plain edition: the cash edition's start envelope would open over the board and hold the pieces.
    const std::string plain = R"({"data": {"kIsRedVersion": false}})";
    Open(1, plain);
    OpenSettings();
    Tap("btnHabit");
    Frames(20);
    auto* habit = Popup<HabitChoose>();
    EXPECT_TRUE(Showing("HabitChoose"));
    // Neither choice is shown selected; the habit in use carries its tag.
    EXPECT_TRUE(habit->btnOffset->activeSelf());
    EXPECT_TRUE(habit->btnRegular->activeSelf());
    EXPECT_FALSE(habit->imgOffsetAct->activeSelf());
    EXPECT_FALSE(habit->txtRegular->gameObject()->activeSelf());
    EXPECT_TRUE(habit->tagOffsetInUse->activeSelf());
    EXPECT_FALSE(habit->tagRegularInUse->activeSelf());
    Tap("btnRegular");
    EXPECT_TRUE(habit->isChoose);
    EXPECT_TRUE(habit->imgRegularAct->activeSelf());
    EXPECT_TRUE(habit->txtRegular->gameObject()->activeSelf());
    EXPECT_FALSE(habit->btnRegular->activeSelf());
    Wait(0.5);
    EXPECT_FALSE(Showing("HabitChoose"));
    EXPECT_EQ(User().dragHabit, DragHabit::Regular);
    // Read from the stored record while the game still runs: the choice is saved when it is made,
    // not at the quit. Regular is stored as 1.
    EXPECT_EQ(StoredJson("UserGameData")["dragHabit"].get<int>(), 1);
    // HabitChoose has closed by itself after the choice, so this closes the settings underneath,
    // which would otherwise lie over the board.
    Tap("btnClose");
    Wait(0.5);

    // The held piece sits right under the finger instead of above it.
    app::BoardDriver driver(app_->automation());
    // The driver's calls return an error when they fail, so false means that the press worked.
    ASSERT_FALSE(driver.Press(0));
    Frames(1);
    EXPECT_EQ(Slot(0)->tempUpPos, 0);
    ASSERT_FALSE(driver.MoveTo(27));
    driver.Release();
    Frames(2);
    EXPECT_TRUE(Sq(27)->block);

    // The host has to be passed again: Reopen rewrites the host file, and its default would bring
    // back the cash edition with its start envelope.
    Reopen(1, plain);
    EXPECT_EQ(User().dragHabit, DragHabit::Regular);
    habit = Popup<HabitChoose>();
    Frames(2);
    EXPECT_TRUE(habit->tagRegularInUse->activeSelf());
    Tap("btnOffset");
    EXPECT_EQ(User().dragHabit, DragHabit::Offset);
    Wait(0.5);
    // A new driver, since the first one was built on the automation of the app that has been
    // closed.
    app::BoardDriver again(app_->automation());
    ASSERT_FALSE(again.Press(0));
    Frames(1);
    EXPECT_GT(Slot(0)->tempUpPos, 0.3f);
    again.Release();
}

TEST_F(MenuTest, LogOffWipesThisDevicesDataButKeepsTheFinishedLessonAndLogsInAgain) {
    // Nearly every value differs from what a new player has, so a field that the wipe forgets
    // shows up below: the item count, for instance, must go from 7 to 2, not to 0.
    Store("UserGameData",
          R"({"tutorialStep": 1, "courseFlags": [0, 1], "bestScore": 900, "refreshItemCount": 7,
                              "isComment": true, "dragHabit": 1, "gameCount": 12})");
    Store("GameSaveData", SavedGame({0, 1, 2}, {1, 1, 1}, 340));
    Store("AudioDB", R"({"isMusicOn": false})");
    Open(0);
    StoreNow().SetPref("pauseTime", "2026-12-20T10:00:00");
    // A key that the game has no use for, to show that all prefs are wiped and not just a known
    // list.
    StoreNow().SetPref("somethingElse", "x");
    // Cancel changes nothing.
    Tap("btnLogout");
    Frames(20);
    EXPECT_TRUE(Showing("LogoffBorder"));
    Tap("btnCancel");
    Wait(0.5);
    EXPECT_FALSE(Showing("LogoffBorder"));
    EXPECT_EQ(User().bestScore, 900);

    // Created after the cancelled attempt, so the login found in the log belongs to the confirmed
    // one.
    LogCapture log;
    Tap("btnLogout");
    Frames(20);
    Tap("btnConfirm");
    Wait(0.5);
    EXPECT_FALSE(Showing("LogoffBorder"));
    EXPECT_EQ(SceneName(), "Menu");
    EXPECT_TRUE(StoreNow().AllPrefs().empty());
    EXPECT_EQ(User().bestScore, 0);
    EXPECT_EQ(User().refreshItemCount, 2);
    EXPECT_FALSE(User().isComment);
    EXPECT_EQ(User().gameCount, 0);
    EXPECT_EQ(User().dragHabit, DragHabit::Offset);
    EXPECT_EQ(User().tutorialStep, 1);
    EXPECT_EQ(User().courseFlags[1], 1);
    EXPECT_EQ(Save().curScore, 0);
    EXPECT_TRUE(Save().squareData.empty());
    EXPECT_FALSE(TarnFramework::AudioManager::Instance()->IsMusicOn());  // settings are not game data
    EXPECT_EQ(HostCalls("PlatformManager.logout()"), 1);
    EXPECT_TRUE(log.Contains(R"({"action":"login")"));
    // Written at once, not at the next save.
    EXPECT_EQ(StoredJson("UserGameData")["bestScore"].get<int>(), 0);
    EXPECT_EQ(StoredJson("GameSaveData")["curScore"].get<int>(), 0);

    // The next game is a real one on an open board, not the lesson.
    Tap("btnStart");
    Frames(3);
    EXPECT_EQ(SceneName(), "Game");
    EXPECT_EQ(Filled(), 0);
    for (Square* sq : Field().GetSquares()) EXPECT_TRUE(sq->isCanPut);
    EXPECT_EQ(User().tutorialStep, 1);
}

TEST_F(MenuTest, LogOffDuringAnUnfinishedLessonLeavesItToBeTaught) {
    Open(1);
    // The lesson's first move takes tutorialStep from -1 to 0, which leaves the lesson begun but
    // not finished.
    Drag(0, 27);
    ASSERT_EQ(User().tutorialStep, 0);
    // Back to the menu within the same process; the frames let the scene change take effect before
    // the tap.
    engine::Engine::Current().LoadScene(0);
    Frames(3);
    Tap("btnLogout");
    Frames(20);
    Tap("btnConfirm");
    Wait(0.5);
    EXPECT_EQ(User().tutorialStep, 0);
    EXPECT_EQ(User().courseFlags[1], 0);
    Tap("btnStart");
    Frames(3);
    // Step 0 outlived the log-off, but the game does not resume there: the lesson starts over at
    // -1 with its 21 filled squares laid out again.
    EXPECT_EQ(User().tutorialStep, -1);
    EXPECT_EQ(Filled(), 21);
}

TEST_F(MenuTest, TheReviewInvitationOpensTheStorePageOnceFollowed) {
    Store("UserGameData", kVeteran);
    Open(1);
    Popup<CommentBorderUI>();
    Frames(20);
    Tap("btnClose");
    Wait(0.5);
    EXPECT_FALSE(Showing("CommentBorderUI"));
    // Closing the invitation must not count as a review. Only the second round, through
    // btnComment, sets the flag and calls the host.
    EXPECT_FALSE(User().isComment);
    Popup<CommentBorderUI>();
    Frames(20);
    Tap("btnComment");
    Wait(0.5);
    EXPECT_FALSE(Showing("CommentBorderUI"));
    EXPECT_TRUE(User().isComment);
    EXPECT_EQ(HostCalls("PlatformManager.goComment()"), 1);
    EXPECT_FALSE(AdManager::Instance()->isHotSplashValid);
}

}  // namespace
