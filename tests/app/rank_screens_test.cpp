// The leaderboard screens as a player sees them, rendered in software on a phone-shaped frame: texts that
// do not run into each other or out of their cards, medals and downloaded avatars where they belong, the own
// entry pinned inside the panel. Set BP_SCREENSHOT_DIR to keep the frames.
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/render/Png.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "game/rank/MyWeeklyRewardPanel.h"
#include "game/rank/RankExplainBorder.h"
#include "game/rank/RankPanel.h"
#include "game/rank/RankSettlementBorder.h"
#include "tests/game/rank/RankFixture.h"
#include "tests/support/Frames.h"

using namespace Game;

namespace {

// Gets the encoded bytes by saving a one-colour image to a temporary file and reading it back.
// Binary mode matters: text mode may translate bytes on some platforms and spoil the PNG. The
// returned string is built before `dir` goes out of scope.
std::string PngBytes(engine::Rgba8 colour) {
    TempDir dir;
    EXPECT_TRUE(engine::SavePng(engine::Image(64, 64, colour), (dir.path / "p.png").string()));
    std::ifstream in(dir.path / "p.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One flat colour, so a single pixel from the middle of an avatar shows whether the download is
// drawn. With red at 20 it cannot pass for medal gold either, which needs red above 200.
constexpr engine::Rgba8 kAvatarColour{20, 190, 120, 255};

// Serves the boards and the avatar image from one loopback server, and offers helpers that turn
// labels and components into screen rectangles, so that the tests can compare positions and pixels
// instead of whole reference images.
class RankScreensTest : public RankFixture {
  protected:
    void SetUp() override {
        RankFixture::SetUp();
        // A fixed device time makes the countdown on the prize card predictable.
        deviceTime_ = "2026-12-16T09:19:30";
        // Builds ranks 1 to 50 with ids 101 to 150 and scores falling by 700 a rank, from 59300
        // down to 25000. The comma goes before each entry but the first, which keeps the array
        // valid JSON.
        std::string page = "[";
        for (int rank = 1; rank <= 50; ++rank)
            page +=
                (rank > 1 ? "," : "") + Entry(100 + rank, rank, 60000 - rank * 700, server_.Url("/a/1.png"));
        page += "]";
        Board(kWeeklyRankName, Entry(7, 23, 18250), page);
        // The own entry has rank 0 and nothing withdrawn. The other two amounts are in hundredths:
        // one with five digits and one below ten, which needs a padding zero when shown.
        Board(kWithdrawRankName, Entry(7, 0, 0), "[" + Entry(101, 1, 12345) + "," + Entry(102, 2, 5) + "]");
        avatar_ = PngBytes(kAvatarColour);
        // rfind with position 0 is a starts-with test: paths under /a/ get the image, and any
        // other request is answered by its body. The handler reads avatar_ through `this`, so it
        // is filled first.
        server_.SetHandler([this](const httplib::Request& req, httplib::Response& res) {
            if (req.path.rfind("/a/", 0) == 0) return res.set_content(avatar_, "image/png");
            res.set_content(Reply(req.body), "application/json");
        });
    }
    engine::Image Shot(const char* name) { return KeptFrame(app_->display()->ReadPixels(), name); }
    static engine::Rect Box(engine::Component* c) {
        return engine::RectTransform::Of(c->gameObject())->ScreenRect();
    }
    // Where a label's ink lies: its laid-out size, placed in its box by its alignment.
    static engine::Rect Ink(engine::Text* t) {
        const engine::Rect box = Box(t);
        // Screen pixels per layout unit, needed because PreferredSize is in layout units. The
        // label's rect must not have zero width.
        const float scale = box.width / t->rectTransform()->rect().width;
        const engine::Vec2 size = t->PreferredSize() * scale;
        // Alignment values run in rows of three, so the remainder is the column: 4 % 3 = 1 is
        // centred. A text 80 wide centred in a box from 100 to 300 starts at 200 - 40 = 160.
        // Vertically the ink is taken as centred whatever the alignment.
        const int column = static_cast<int>(t->alignment) % 3;  // left, centre, right
        const float x = column == 0 ? box.x : column == 1 ? box.center().x - size.x / 2 : box.xMax() - size.x;
        return {x, box.center().y - size.y / 2, size.x, size.y};
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
    }
    // Allows one pixel on each side for rounding.
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        return inner.x >= outer.x - 1 && inner.xMax() <= outer.xMax() + 1 && inner.y >= outer.y - 1 &&
               inner.yMax() <= outer.yMax() + 1;
    }
    // Compares each colour channel on its own and leaves alpha out.
    static bool Near(engine::Rgba8 a, engine::Rgba8 b, int tolerance = 12) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }
    // Frame pixel (top-left origin) of a screen point (bottom-left origin).
    static engine::Rgba8 At(const engine::Image& img, engine::Vec2 p) {
        // In a frame 100 pixels high, y 0 reads row 99 and y 99 reads row 0. The point must lie
        // inside the frame.
        return img.GetPixel(static_cast<int>(p.x), img.height() - 1 - static_cast<int>(p.y));
    }
    // Every label under `root` that shows, with its ink.
    static void ExpectLabelsInside(engine::GameObject* root, const engine::Rect& card, const char* what) {
        std::vector<engine::Text*> labels;
        root->GetComponentsInChildren<engine::Text>(labels);
        for (engine::Text* t : labels)
            if (t->gameObject()->activeInHierarchy() && !t->text.empty()) {
                EXPECT_TRUE(Inside(Ink(t), card)) << what << ": \"" << t->text << "\" runs out of its card";
            }
    }

    std::string avatar_;
};

TEST_F(RankScreensTest, TheWeeklyBoardWithAPrizeReadsCleanly) {
    // With isOpenRank set the board opens without the rules over it; the last test leaves it out
    // to get them.
    LaunchWithServer(R"({"tutorialStep": 1, "courseFlags": [0, 1], "isOpenRank": true})");
    // Hands the prize straight to the data layer: rank 2, 300 hundredths, valid until midnight at
    // the end of the fixture's day.
    Data().OnGetRankRewardData(*engine::ParseJson(
        R"([{"rankName":"weeklyBestScore","rankIndex":2,"cash":300,"recordDate":"2026-12-14 00:00:00",
             "validDay":"2026-12-17 00:00:00","isValid":1}])"));
    TarnFramework::PopupManager::Instance()->Show<RankPanel>();
    AwaitNetwork();
    Wait(3.6);  // the interstitial
    // A second wait, for requests sent while the interstitial was up.
    AwaitNetwork();
    Frames(5);
    // The pixel checks below read this one frame, so it must be taken after everything has
    // settled.
    const engine::Image img = Shot("rank_weekly_prize");
    RankPanel& panel = *Popup<RankPanel>();
    auto* card = Popup<MyWeeklyRewardPanel>();
    ASSERT_TRUE(card);
    const engine::Rect cardBox = Box(card);
    ExpectLabelsInside(card->gameObject(), cardBox, "prize card");
    engine::Text* caption =
        card->gameObject()->transform()->Find("timeCaption")->gameObject()->GetComponent<engine::Text>();
    EXPECT_FALSE(Overlap(Ink(caption), Ink(card->timeLabel.get())));
    EXPECT_FALSE(Overlap(Ink(card->rankLabel.get()), Ink(card->rewardLabel.get())));
    EXPECT_FALSE(Overlap(Ink(card->rewardLabel.get()), Box(card->getBtn->GetComponent<engine::Button>())));
    // From 09:19:30 to midnight is 14 hours, 40 minutes and 30 seconds; the seconds are dropped,
    // not rounded up.
    EXPECT_EQ(card->rewardTimeLabel->text, "00天14时40分");

    // The rows: the first carries a gold medal and the downloaded face; names stop before the values.
    engine::ListView& list = *panel.weeklyLeaderboard->scrollView;
    // The loop further down reads rows 0 to 3, so fewer live rows must stop the test here.
    ASSERT_GE(list.liveRowCount(), 4);
    RankItem* first = list.RowAt(0)->GetComponent<RankItem>();
    EXPECT_TRUE(first->rankIcon->gameObject()->activeSelf());
    const engine::Rect medal = Box(first->rankIcon.get());
    // Samples the medal's box in steps of one pixel. For a box of 40 by 40 that is 1600 samples,
    // of which more than 320 must be gold.
    int gold = 0, all = 0;
    for (float y = medal.y; y < medal.yMax(); ++y)
        for (float x = medal.x; x < medal.xMax(); ++x, ++all) {
            const engine::Rgba8 p = At(img, {x, y});
            gold += p.r > 200 && p.g > 140 && p.b < 120;
        }
    EXPECT_GT(gold, all / 5) << "the first row's medal is gold";
    EXPECT_TRUE(Near(At(img, Box(first->avatar.get()).center()), kAvatarColour));
    for (int i = 0; i < 4; ++i) {
        RankItem* row = list.RowAt(i)->GetComponent<RankItem>();
        const engine::Rect rowBox = Box(row);
        // Uses the label's whole box, not its ink, so the check does not depend on how long this
        // row's name is.
        EXPECT_LT(Box(row->playerNameLabel.get()).xMax(),
                  Box(row->weeklyIcon->GetComponent<engine::UiImage>()).x);
        EXPECT_TRUE(Inside(Ink(row->numLabel.get()), rowBox)) << row->numLabel->text;
    }

    // The own entry is pinned under the list, inside the panel.
    const engine::Rect strip = Box(panel.myRankInfo.get());
    EXPECT_TRUE(
        Inside(strip, Box(panel.transform()->Find("panel")->gameObject()->GetComponent<engine::UiImage>())));
    // Screen y grows upwards, so the strip's top edge must not pass the list's bottom edge by a
    // pixel or more.
    EXPECT_LT(strip.yMax(), Box(&list).y + 1);
    EXPECT_EQ(panel.myRankInfo->rankLabel->text, "23");
    ExpectLabelsInside(panel.myRankInfo->gameObject(), strip, "own strip");
}

TEST_F(RankScreensTest, TheWithdrawalBoardAndTheLoginOffer) {
    // An empty openid makes the account an unbound one. The answer is set before the launch, so
    // that it is in place when the app asks.
    Answer("getPlayerData", R"({"ec":0,"data":{"nickname":"我","openid":""}})");
    LaunchWithServer(R"({"tutorialStep": 1, "courseFlags": [0, 1], "isOpenRank": true})");
    TarnFramework::PopupManager::Instance()->Show<RankPanel>();
    AwaitNetwork();
    Wait(3.6);
    AwaitNetwork();
    RankPanel& panel = *Popup<RankPanel>();
    // Not bound: the weekly strip offers the login, and its text makes room for the button.
    EXPECT_TRUE(panel.myRankInfo->loginBtn->activeSelf());
    // The text's ink is measured against the button's whole box, as the box is the area that must
    // stay free.
    EXPECT_FALSE(Overlap(Ink(panel.myRankInfo->playerNameLabel.get()),
                         Box(panel.myRankInfo->loginBtn->GetComponent<engine::Button>())));
    Shot("rank_weekly_login");
    Tap("tabWithdraw");
    AwaitNetwork();
    Frames(5);
    Shot("rank_withdraw");
    engine::ListView& list = *panel.withdrawLeaderboard->scrollView;
    // The server's withdrawal page has exactly two entries; 12345 and 5 hundredths read as 123.45
    // and 0.05.
    ASSERT_EQ(list.liveRowCount(), 2);
    EXPECT_EQ(list.RowAt(0)->GetComponent<RankItem>()->numLabel->text, "123.45元");
    EXPECT_EQ(list.RowAt(1)->GetComponent<RankItem>()->numLabel->text, "0.05元");
    EXPECT_FALSE(panel.myRankInfo->loginBtn->activeSelf());  // only the weekly board needs the bind
}

TEST_F(RankScreensTest, TheRulesAndTheSettlementFitTheirPanels) {
    LaunchWithServer(R"({"tutorialStep": 1, "courseFlags": [0, 1]})");
    TarnFramework::PopupManager::Instance()->Show<RankPanel>();
    AwaitNetwork();
    Frames(30);
    auto* rules = Popup<RankExplainBorder>();
    ASSERT_TRUE(rules);
    Shot("rank_rules_bands");
    const engine::Rect rulesPanel =
        Box(rules->transform()->Find("panel")->gameObject()->GetComponent<engine::UiImage>());
    ExpectLabelsInside(rules->gameObject(), rulesPanel, "rules");
    Tap("tabRule");
    Frames(5);
    Shot("rank_rules_text");
    // The text page is measured against the first image found under it, not against the popup's
    // outer panel.
    ExpectLabelsInside(rules->rulePage.get(), Box(rules->rulePage->GetComponentInChildren<engine::UiImage>()),
                       "rules");
    // The rules lie over the board, so they are closed first; the wait after both gives them time
    // to go before the next popup is shown.
    rules->OnCloseClick();
    Popup<RankPanel>()->Close();
    Wait(0.5);

    auto* settlement = TarnFramework::PopupManager::Instance()->Show<RankSettlementBorder>();
    // Rank 2 stands for a week with a prize and 0 for one without. The same popup is used twice,
    // so Init must run again after the rank changes, and the frames let the new texts be laid out
    // before they are measured.
    for (int rank : {2, 0}) {
        User().rankHistory.index = rank;
        settlement->Init();
        Frames(20);
        Shot(rank ? "rank_settlement_prize" : "rank_settlement_none");
        ExpectLabelsInside(
            settlement->gameObject(),
            Box(settlement->transform()->Find("panel")->gameObject()->GetComponent<engine::UiImage>()),
            "settlement");
    }
}

}  // namespace
