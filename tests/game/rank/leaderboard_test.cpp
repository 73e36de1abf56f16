// The leaderboard popup and its tabs: the minute cache and the forced refresh, the sorted page and the own
// strip, the first opening's rules, and replies that lack their members.
#include "engine/ui/ListView.h"
#include "game/rank/MyRankInfo.h"
#include "game/rank/RankExplainBorder.h"
#include "game/rank/RankPanel.h"
#include "tests/game/rank/RankFixture.h"

using namespace Game;

namespace {

// Runs the whole popup in a launched app against a scripted server. SetUp scripts the two boards,
// each test then launches with a saved user state, opens the panel and reads its widgets, and the
// server's request counts tell a fetched page from a cached one. The saved state decides how an
// opening behaves: isOpenRank marks the first opening as done, and preRank is the rank the player
// last saw. The strip at the bottom is one object shared by the tabs, so several tests switch tabs
// and check what it still shows.
class LeaderboardTest : public RankFixture {
  protected:
    void SetUp() override {
        RankFixture::SetUp();
        // The page arrives out of order; the tab sorts it.
        Board(kWeeklyRankName, Entry(7, 12, 640),
              "[" + Entry(30, 3, 900) + "," + Entry(10, 1, 1500) + "," + Entry(20, 2, 1100) + "]");
        Board(kBestScoreRankName, Entry(7, 40, 2000), "[" + Entry(11, 1, 9000) + "]");
    }
    // Returns once the network is quiet and two frames have run, so callers can read rows and
    // strip straight away. A cached opening goes through the same steps.
    void Open() {
        TarnFramework::PopupManager::Instance()->Show<RankPanel>();
        AwaitNetwork();
        Frames(2);
    }
    // The interstitial of a later opening takes the screen for a few seconds.
    void WaitOutTheAdvert() { Wait(3.5); }
    // Needs an open panel, since the popup is used without a null check. The half second waited
    // here also counts towards the cache's minute.
    void Close() {
        Popup<RankPanel>()->Close();
        Wait(0.5);
    }
    // The rows the weekly list shows, by rank, top first.
    std::vector<int> ShownRanks(LeaderboardBase& tab) {
        std::vector<int> ranks;
        // A row index may have no live row, and a row may hold no entry. Both are skipped, so the
        // result can be shorter than rowCount.
        for (int i = 0; i < tab.scrollView->rowCount; ++i)
            if (auto* row = tab.scrollView->RowAt(i))
                if (auto* item = row->GetComponent<RankItem>(); item && item->data())
                    ranks.push_back(item->data()->index);
        return ranks;
    }
    // Gives "medal" when the rank label is hidden, otherwise the label's text, such as "12" or
    // "--". The panel must be open.
    std::string StripRank() {
        auto* strip = Popup<RankPanel>()->myRankInfo.get();
        return strip->rankLabel->gameObject()->activeSelf() ? strip->rankLabel->text : "medal";
    }
};

TEST_F(LeaderboardTest, ATabShowsItsPageInRankOrderWithTheOwnEntryBelow) {
    // With isOpenRank saved as true the rules popup stays away, so the tabs can be used at once.
    // That also makes this a later opening, which is why the advert has to be waited out before
    // the tap below.
    LaunchWithServer(R"({"tutorialStep": 1, "courseFlags": [0, 1], "isOpenRank": true})");
    Open();
    RankPanel* panel = Popup<RankPanel>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->weeklyLeaderboard->gameObject()->activeSelf());
    // The server sent the ranks as 3, 1, 2, so this order comes from the tab's sorting.
    EXPECT_EQ(ShownRanks(*panel->weeklyLeaderboard), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(StripRank(), "12");
    EXPECT_EQ(panel->myRankInfo->numLabel->text, "640");

    WaitOutTheAdvert();
    Tap("tabBestScore");
    AwaitNetwork();
    Frames(2);
    EXPECT_FALSE(panel->weeklyLeaderboard->gameObject()->activeSelf());
    EXPECT_EQ(ShownRanks(*panel->bestLeaderboard), (std::vector<int>{1}));
    EXPECT_EQ(StripRank(), "40");
    EXPECT_EQ(panel->myRankInfo->numLabel->text, "2000");
    // With false, RankGets counts requests for a board's page; with true, requests for the own
    // entry alone.
    EXPECT_EQ(RankGets(kBestScoreRankName, false), 1);
    EXPECT_TRUE(Played("kBtn"));
}

TEST_F(LeaderboardTest, AFetchedPageIsKeptForAMinuteUnlessTheWeeklyBestRose) {
    LaunchWithServer(R"({"tutorialStep": 1, "courseFlags": [0, 1], "isOpenRank": true})");
    Open();
    EXPECT_EQ(RankGets(kWeeklyRankName, false), 1);
    Close();

    Wait(30);
    // The board changes on the server while the page is still cached. A second fetch would show up
    // as one row instead of three.
    Board(kWeeklyRankName, Entry(7, 12, 640), "[" + Entry(40, 1, 5000) + "]");
    Open();
    EXPECT_EQ(RankGets(kWeeklyRankName, false), 1);  // the cache
    EXPECT_EQ(ShownRanks(*Popup<RankPanel>()->weeklyLeaderboard), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(StripRank(), "12");
    Close();

    // Since the first fetch the waits add up to 0.5 + 30 + 0.5 + 31 = 62 seconds. The opening in
    // between must not restart the minute, or the page would be only about 31 seconds old here.
    Wait(31);  // past the minute
    Open();
    EXPECT_EQ(RankGets(kWeeklyRankName, false), 2);
    EXPECT_EQ(ShownRanks(*Popup<RankPanel>()->weeklyLeaderboard), (std::vector<int>{1}));
    Close();

    // A new weekly best at game over: the next opening fetches at once, and only that one.
    RankManager::UpdateLeaderboardNow = true;
    Open();
    EXPECT_EQ(RankGets(kWeeklyRankName, false), 3);
    // The opening that fetched also cleared the flag. If it stayed set, the next opening would
    // fetch a fourth time.
    EXPECT_FALSE(RankManager::UpdateLeaderboardNow);
    Close();
    Open();
    EXPECT_EQ(RankGets(kWeeklyRankName, false), 3);
}

TEST_F(LeaderboardTest, TheFirstOpeningShowsTheRulesAndLaterOnesAskForTheAdvert) {
    LaunchWithServer(
        R"({"tutorialStep": 1, "courseFlags": [0, 1], "isResetWeeklyRank": true, "preRank": 20})");
    // Puts the own rank at 5 before the panel opens. The saved preRank of 20 is kept, because a
    // reply fills it only when it is unset.
    Data().OnGetRankData(*engine::ParseJson(R"({"ec":0,"mine":{"rankIndex":5,"value":900}})"),
                         kWeeklyRankName, true);
    Open();
    auto* rules = Popup<RankExplainBorder>();
    ASSERT_TRUE(rules);
    EXPECT_TRUE(rules->rewardToggle->isOn());  // the prize bands first
    EXPECT_TRUE(rules->rewardPage->activeSelf());
    EXPECT_FALSE(rules->rulePage->activeSelf());
    EXPECT_EQ(HostCalls(R"(AdManager.showOptimizedInter("UI_Rank"))"), 0);
    // This is the flag the second opening below depends on: once it is set, the rules stay away
    // and the advert is asked for.
    EXPECT_TRUE(User().isOpenRank);
    EXPECT_FALSE(User().isResetWeeklyRank);
    Tap("tabRule");
    EXPECT_TRUE(rules->rulePage->activeSelf());
    rules->OnCloseClick();
    Wait(0.5);
    // Closing the rules acknowledges nothing. Only closing the panel itself moves preRank, and it
    // takes the 12 that the opening fetched rather than the 5 set at the start.
    EXPECT_EQ(User().preRank, 20);
    Close();
    EXPECT_EQ(User().preRank, 12);  // the player has seen this week's rank

    Open();
    EXPECT_FALSE(Popup<RankExplainBorder>());
    EXPECT_EQ(HostCalls(R"(AdManager.showOptimizedInter("UI_Rank"))"), 1);
}

TEST_F(LeaderboardTest, RepliesWithoutTheirMembersAreLoggedAndKeepTheLastPage) {
    LaunchWithServer(R"({"tutorialStep": 1, "courseFlags": [0, 1], "isOpenRank": true})");
    Open();
    RankPanel* panel = Popup<RankPanel>();
    Close();
    LogCapture log;
    // Past the minute, so the next opening has to ask the server and cannot answer from the cache.
    Wait(61);
    // Replaces the handler for every request, so it may only be set after the launch and the first
    // opening, which need complete replies. The earlier page is what the second opening falls back
    // on.
    server_.SetHandler([](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"ec":0,"rankName":"weeklyBestScore"})", "application/json");
    });
    Open();
    EXPECT_TRUE(log.Contains("has no \"mine\""));
    EXPECT_TRUE(log.Contains("has no \"data\" list; the last page is kept"));
    // The pointer was taken before the panel closed, so this relies on the popup object outliving
    // its close and being shown again.
    EXPECT_EQ(ShownRanks(*panel->weeklyLeaderboard), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(StripRank(), "--");  // the own entry reads as unranked
}

}  // namespace

TEST_F(LeaderboardTest, AnotherTabsStripKeepsItsOwnEntryAndShowsNoWeeklyMark) {
    LaunchWithServer(R"({"tutorialStep": 1, "courseFlags": [0, 1], "isOpenRank": true, "preRank": 20})");
    Open();
    RankPanel* panel = Popup<RankPanel>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->myRankInfo->upDown->gameObject()->activeSelf()) << "12th, acknowledged 20th: up";

    WaitOutTheAdvert();
    Tap("tabBestScore");
    AwaitNetwork();
    Frames(2);
    EXPECT_EQ(StripRank(), "40");
    EXPECT_FALSE(panel->myRankInfo->upDown->gameObject()->activeSelf()) << "the mark is the weekly rank's";
    // The minute's own weekly entry arrives while the best-score tab shows.
    Data().OnGetRankData(*engine::ParseJson(R"({"ec":0,"mine":{"playerid":7,"rankIndex":5,"value":900}})"),
                         kWeeklyRankName, true);
    // The weekly reply carried rank 5 and value 900. The strip must ignore both while it shows the
    // best-score entry, although the manager takes them as the new weekly rank.
    EXPECT_EQ(StripRank(), "40");
    EXPECT_EQ(panel->myRankInfo->numLabel->text, "2000");
}

TEST_F(LeaderboardTest, TheStripsLoginBindsOnlyWithAnIdAndThenAsksForTheOwnEntryAndThePrize) {
    // Has to be set before the launch: the empty openid leaves the player unbound, and only then
    // does the strip show its login button.
    Answer("getPlayerData", R"({"ec":0,"data":{"nickname":"我","openid":""}})");
    LaunchWithServer(R"({"tutorialStep": 1, "courseFlags": [0, 1], "isOpenRank": true})");
    Open();
    RankPanel* panel = Popup<RankPanel>();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->myRankInfo->loginBtn->activeSelf());
    WaitOutTheAdvert();

    // The host answers a login without an id (cancelled, or failed on its side).
    auto error = app_->automation().RunStep(
        Json{{"hostMessage",
              {{"object", "PlatformManager"}, {"method", "OnLogin"}, {"arg", R"({"type":1,"id":""})"}}}});
    ASSERT_FALSE(error) << *error;
    AwaitNetwork();
    EXPECT_TRUE(Sent("bindWxOpenid").empty());
    EXPECT_EQ(Data().data.openId, "");

    // The launch and the opening may already have sent such requests. Counting here, after the
    // failed login, leaves only what the successful one adds.
    const int ownEntries = RankGets(kWeeklyRankName, true);
    const std::size_t prizeLists = Sent("getWeekRankCanWithdrawData").size();
    Tap("loginBtn");
    Tap("btnLoginAllow");
    // Two rounds are needed because the requests follow each other: the bind reply must be handled
    // before the requests for the own entry and the prize list go out, and the second round waits
    // for those.
    Frames(2);
    AwaitNetwork();
    Frames(2);
    AwaitNetwork();
    ASSERT_EQ(Sent("bindWxOpenid").size(), 1u);
    EXPECT_GT(RankGets(kWeeklyRankName, true), ownEntries) << "the own entry, once bound";
    EXPECT_GT(Sent("getWeekRankCanWithdrawData").size(), prizeLists) << "and a prize the account may have";
    EXPECT_FALSE(panel->myRankInfo->loginBtn->activeSelf());
    EXPECT_EQ(StripRank(), "12");
}
