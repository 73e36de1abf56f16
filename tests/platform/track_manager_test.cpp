/*
 * Checks how analytics reports become the texts the host receives. TrackHelper builds an event or
 * a property change, TrackManager passes it to the installed helper and keeps a bounded history of
 * events, and the helper notes what it was given. A report needs Init to have run first, and in
 * the editor it ends as a debug line instead of a host call.
 */
#include "platform/PlatformManager.h"
#include "platform/TrackHelper.h"
#include "platform/TrackManager.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/LogCapture.h"

using namespace Game;

namespace {

class TrackTest : public PlatformFixture {
  protected:
    void SetUp() override { OnDevice(); }
    // Kept out of SetUp so that a test can also report before Init.
    void WithHelper() { TrackManager::Instance()->Init(std::make_unique<NotingTrackHelper>(notes)); }
};

TEST_F(TrackTest, EveryEventAndPropertyReachesTheHostAsItsExactText) {
    WithHelper();
    struct Case {
        std::function<void()> report;
        const char* text;
    };
    // Texts are compared character by character, so member order and number form count: 1234 /
    // 100.0 must appear as 12.34 and a red packet of 5 without a decimal point. Red packets go out
    // under the event name getCash, like the cash reports, and differ from them in their members.
    const Case cases[] = {
        {[] { TrackHelper::Track("game_start"); }, R"(track ["game_start"])"},
        {[] { TrackHelper::Track("rank_trigger"); }, R"(track ["rank_trigger"])"},
        {[] { TrackHelper::Guide(1); }, R"(track ["guide",{"guide_step":1}])"},
        {[] { TrackHelper::GameOver(83, 41, 12, 3, 1, 0, 1234, 2, 1, true, 5, 3); },
         R"(track ["game_over",{"duration":83,"step":41,"crush":12,"lots_crush2":3,"lots_crush3":1,)"
         R"("lots_crush4":0,"score":1234,"refreshItem":2,"relive_count":1,"is_first":true,"combo_count":5,)"
         R"("combo_max":3}])"},
        {[] { TrackHelper::GetCash(2, "normal"); },
         R"(track ["getCash",{"cash_situation":"normal","cash_lv":2}])"},
        {[] { TrackHelper::GetCash(1, "rank"); },
         R"(track ["getCash",{"cash_situation":"rank","cash_lv":1}])"},
        {[] { TrackHelper::GetRedPacket(0.3, "game"); },
         R"(track ["getCash",{"red_value":0.3,"red_type":"game"}])"},
        {[] { TrackHelper::GetRedPacket(5, "NuserRed"); },
         R"(track ["getCash",{"red_value":5,"red_type":"NuserRed"}])"},
        {[] { TrackHelper::CurrentCrush(1234 / 100.0); }, R"(userSet {"current_cash":12.34})"},
        {[] { TrackHelper::CurrentCrush(0); }, R"(userSet {"current_cash":0})"},
        {[] { TrackHelper::TotalScore(98765); }, R"(userSet {"total_score":98765})"},
        {[] { TrackHelper::BestScore(4321); }, R"(userSet {"top_score":4321})"},
        {[] { TrackHelper::TotalGame(1); }, R"(userAdd {"total_game":1})"},
        {[] { TrackHelper::RewardVideoTimes(1); }, R"(userAdd {"reward_video_times":1})"},
        {[] { TrackHelper::InterstitialTimes(1); }, R"(userAdd {"interstitial_times":1})"},
        {[] { TrackHelper::SplashTimes(1); }, R"(userAdd {"splash_times":1})"},
    };
    for (const Case& c : cases) {
        notes.lines.clear();
        c.report();
        EXPECT_EQ(notes.lines, std::vector<std::string>{c.text});
    }
    // The notes for the report hold the same texts.
    EXPECT_EQ(TrackManager::HostText(TrackManager::events().front()), R"(["game_start"])");
    // One note for each report. The history is static, so this count also needs it to be empty
    // when the test starts.
    EXPECT_EQ(TrackManager::events().size(), std::size(cases));
}

TEST_F(TrackTest, InTheEditorReportsBecomeDebugLinesAndNoHostCall) {
    // Takes back the device that SetUp chose. The helper is still installed afterwards, so the
    // empty notes cannot be put down to a missing helper.
    engine.host().SetBackend(nullptr);
    WithHelper();
    LogCapture log;
    TrackManager::Instance()->Track("app_end");
    TrackManager::Instance()->UserSet({{"config_version", "2.0.1"}});
    TrackManager::Instance()->UserAdd({{"total_game", 1}});
    EXPECT_TRUE(notes.lines.empty());
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{R"(Track:["app_end"])", R"(UserSet:{"config_version":"2.0.1"})",
                                        R"(UserAdd:{"total_game":1})"}));
}

TEST_F(TrackTest, ReportsBeforeInitAreDroppedAndTheNotesStayBounded) {
    TrackHelper::Track("game_start");
    // A report made before Init is not held for later either: the history stays empty.
    EXPECT_TRUE(TrackManager::events().empty());
    WithHelper();
    for (std::size_t i = 0; i < TrackManager::kHistory + 10; ++i) TrackHelper::TotalGame(1);
    // Only an upper bound is asked of the history, while the host's count below must be exact.
    EXPECT_LE(TrackManager::events().size(), TrackManager::kHistory);
    EXPECT_EQ(notes.lines.size(), TrackManager::kHistory + 10);  // the host heard every one
}

}  // namespace
