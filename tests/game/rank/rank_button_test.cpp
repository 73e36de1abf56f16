// The HUD's leaderboard button: its notice, rank and finger marks, and what a tap does before and after the
// lesson.
#include "framework/ui/GameTips.h"
#include "game/rank/RankButton.h"
#include "game/rank/RankPanel.h"
#include "platform/TrackManager.h"
#include "tests/game/rank/RankFixture.h"

using namespace Game;

namespace {

// Checks the button on the running HUD by changing user state or feeding replies, calling OnUpdate
// and reading which marks are active and which animation they play. The marks are derived from
// that state on each update, so every change must be followed by OnUpdate before anything is read.
// A tap then either opens the panel and clears the pending marks or, during the lesson, only shows
// a tip.
class RankButtonTest : public RankFixture {
  protected:
    // The button exists only after the launch; the lookup is not checked for null.
    RankButton& Button() { return *engine::GameObject::Find("btnRank")->GetComponent<RankButton>(); }
    static bool Shown(const engine::Ref<TarnFramework::UiSkeletalAutoPlay>& mark) {
        return mark->gameObject()->activeSelf();
    }
};

TEST_F(RankButtonTest, MarksFollowThePrizeTheWeeklyResetTheRankAndTheFirstOpening) {
    LaunchWithServer();
    RankButton& b = Button();
    b.OnUpdate();
    EXPECT_FALSE(Shown(b.redTip));
    EXPECT_FALSE(Shown(b.upDown));
    EXPECT_TRUE(b.finger->activeSelf());  // never opened yet

    User().isResetWeeklyRank = true;
    b.OnUpdate();
    ASSERT_TRUE(Shown(b.redTip));
    EXPECT_EQ(b.redTip->animationName(), "refresh");
    // The reset notice is still set at this point, so the check below shows that a claimable prize
    // takes precedence over it on the shared mark.
    Data().OnGetRankRewardData(*engine::ParseJson(
        R"([{"rankName":"weeklyBestScore","rankIndex":2,"cash":300,"recordDate":"2026-12-14 00:00:00","isValid":1}])"));
    b.OnUpdate();
    EXPECT_EQ(b.redTip->animationName(), "reward");

    // Set before the reply so that it counts as the acknowledged rank. Against 8, rank 3 reads as
    // up and the later rank 11 as down; neither reply overwrites a preRank that is already set.
    User().preRank = 8;
    Data().OnGetRankData(*engine::ParseJson(R"({"ec":0,"mine":{"rankIndex":3,"value":90}})"), kWeeklyRankName,
                         true);
    b.OnUpdate();
    ASSERT_TRUE(Shown(b.upDown));
    EXPECT_EQ(b.upDown->animationName(), "up");
    Data().OnGetRankData(*engine::ParseJson(R"({"ec":0,"mine":{"rankIndex":11,"value":90}})"),
                         kWeeklyRankName, true);
    b.OnUpdate();
    EXPECT_EQ(b.upDown->animationName(), "down");

    Tap("btnRank");
    EXPECT_TRUE(Popup<RankPanel>());
    EXPECT_FALSE(b.finger->activeSelf());
    EXPECT_FALSE(User().isResetWeeklyRank);
    bool tracked = false;
    for (const auto& e : TrackManager::events()) tracked |= e.name == "rank_trigger";
    EXPECT_TRUE(tracked);
}

TEST_F(RankButtonTest, BeforeTheLessonIsDoneATapOnlyExplains) {
    LaunchWithServer(R"({"tutorialStep": 1, "courseFlags": [0, 1], "isResetWeeklyRank": true})");
    // The launch ran with the lesson done, so the step is put back afterwards. The weekly reset is
    // pending and the panel was never opened, which would otherwise show both marks.
    User().tutorialStep = -1;  // as during the lesson
    RankButton& b = Button();
    b.OnUpdate();
    EXPECT_FALSE(Shown(b.redTip));
    EXPECT_FALSE(b.finger->activeSelf());
    b.OnClick();
    EXPECT_FALSE(Popup<RankPanel>());
    const auto& tips = TarnFramework::GameTips::Instance()->shown();
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back(), "请先完成引导！");
}

}  // namespace
