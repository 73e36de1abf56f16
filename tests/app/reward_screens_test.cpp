// Real pixels of the cash-reward screens. Set BP_SCREENSHOT_DIR to keep the frames as PNGs.
#include <cstdlib>

#include "engine/render/Png.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/popups/PopupManager.h"
#include "game/rewards/RedEnvelopeBorder.h"
#include "game/rewards/RedEnvelopeBorderForFirst.h"
#include "game/rewards/RedPacketBorderUI.h"
#include "game/rewards/RedPacketRecord.h"
#include "game/rewards/RedPacketRule.h"
#include "game/rewards/UIOnlineRedPopup.h"
#include "server/QnDataManager.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/Frames.h"

using namespace Game;

namespace {

// Opens the cash-reward popups over a launched game and checks where their parts land and what
// colour they are drawn in. Popups are shown straight through PopupManager, not by tapping, and
// each is followed by a wait before its frame is taken, so that it has had time to appear. Shot
// captures the frame; PixelOf samples such a capture at an object's current centre, so both must
// belong to the same moment. OnScreen uses the layout rectangle alone and needs no capture.
class RewardScreensTest : public GameFixture {
  protected:
    engine::Image Shot(const char* name) { return KeptFrame(app_->display()->ReadPixels(), name); }
    // The frame's pixel (top-left origin) at the centre of a UI object.
    engine::Rgba8 PixelOf(const engine::Image& img, const std::string& name) {
        engine::GameObject* obj = engine::GameObject::Find(name);
        EXPECT_TRUE(obj) << name;
        const auto c = obj ? engine::FindUiObjectScreenCenter(obj) : std::nullopt;
        EXPECT_TRUE(c) << name;
        // A missing object has already been recorded as a failure above; the default pixel lets
        // the test go on without reading an empty centre.
        if (!c) return {};
        // The centre is measured up from the bottom and image rows down from the top, so y is
        // flipped: in a frame 800 high, a centre at y 600 is read from row 200.
        return img.GetPixel(static_cast<int>(c->x), static_cast<int>(img.height() - c->y));
    }
    // Whether a UI object lies wholly on the screen.
    bool OnScreen(const std::string& name) {
        engine::GameObject* obj = engine::GameObject::Find(name);
        if (!obj) return false;
        const engine::Rect r = engine::RectTransform::Of(obj)->ScreenRect();
        const engine::Vec2 screen = app_->engine().screenSize();
        // Edges that exactly touch the screen's border still count as inside; one unit beyond does
        // not.
        return r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.x && r.y + r.height <= screen.y;
    }
    static void Tiers() {
        auto& tiers = Quillnet::QnDataManager::Instance()->withdrawConfigs;
        tiers = {{"1", 30, 1, 0, 0},
                 {"2", 100, 2, 10, 2000},
                 {"3", 500, 5, 40, 20000},
                 {"4", 1000, 10, 100, 60000},
                 {"5", 2000, 20, 200, 150000}};
    }
};

}  // namespace

TEST_F(RewardScreensTest, EnvelopesShowTheirOfferOverTheGame) {
    Store("UserGameData", kVeteran);
    Launch();
    Wait(1.2);  // the start envelope opens with the game; its close control appears after a second
    engine::Image start = Shot("start_envelope");
    const engine::Rgba8 body = PixelOf(start, "caption");
    // The margin of 80 rules out white and grey, whose red and green are about equal.
    EXPECT_GT(body.r, body.g + 80) << "the caption sits on the red envelope";
    for (const char* name : {"btnClaim", "btnClose", "amount", "txtTitle"})
        EXPECT_TRUE(OnScreen(name)) << name;
    TarnFramework::PopupManager::Instance()->HideAllDialog();

    auto* online = TarnFramework::PopupManager::Instance()->Show<UIOnlineRedPopup>();
    online->Init();
    Wait(0.5);
    Shot("online_envelope");
    online->ClickClose();
    Wait(0.5);

    auto* first = TarnFramework::PopupManager::Instance()->Show<RedEnvelopeBorderForFirst>();
    first->Init();
    Wait(0.5);
    Shot("new_user_envelope");
    EXPECT_TRUE(OnScreen("btnNormal"));
    first->ClickClose();
    Wait(0.5);

    auto* older = TarnFramework::PopupManager::Instance()->Show<RedEnvelopeBorder>();
    older->Init(true);
    Wait(1.2);
    Shot("older_envelope");
}

TEST_F(RewardScreensTest, WithdrawalScreenListsEveryTierOnScreen) {
    Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "totalScore": 2500})");
    // With the score of 2500 this gives a mixed list: tier 1 is already withdrawn, tier 2 (100
    // fen, 2 login days, 10 videos, score 2000) is met, and tier 3 is refused because it asks for
    // 5 login days against 3.
    Store("QnUserData", R"({"totalCash": 1250, "videoNum": 12, "loginDay": 3, "withdrawRecord": [1]})");
    Launch();
    TarnFramework::PopupManager::Instance()->HideAllDialog();
    Tiers();
    TarnFramework::PopupManager::Instance()->Show<RedPacketBorderUI>();
    Wait(4);  // the screen's interstitial comes first and goes by itself
    Shot("withdrawal");
    EXPECT_TRUE(OnScreen("btnRecord"));
    for (int k = 1; k <= 5; ++k) {
        // Every tier's button (or stamp) is visible without scrolling.
        std::vector<engine::Vec2> centres;
        for (auto* rt : app_->engine().FindObjectsOfType<engine::RectTransform>())
            if (rt->gameObject()->name() == "txtCount")
                if (auto c = engine::FindUiObjectScreenCenter(rt->gameObject())) centres.push_back(*c);
        // Checked before the positions, since an empty list would pass the loop below without
        // testing anything.
        ASSERT_EQ(centres.size(), 5u);
        // Screen y grows upwards, so a label pushed below the bottom edge has a centre at or under
        // 0.
        for (auto c : centres) EXPECT_GT(c.y, 0);
    }

    auto* record = TarnFramework::PopupManager::Instance()->Show<RedPacketRecord>();
    auto& server = *Quillnet::QnDataManager::Instance();
    server.withdrawRecords = {{11, 4, "", 30, 1, "2026-12-20 10:00:00"},
                              {12, 0, "", 100, 2, "2026-12-22 09:30:00"}};
    server.rankWithdrawRecords = {{21, 3, "weeklyBestScore", 1, 500, "2026-12-21", "2026-12-21 08:00:00"}};
    // Raised only after both lists are filled, so that whatever listens finds the records in
    // place, as it would after a server reply.
    Quillnet::QnDataManager::onWithdrawRecords.Invoke();
    Quillnet::QnDataManager::onRankWithdrawRecords.Invoke();
    Wait(0.6);
    (void)record;
    Shot("records");
    TarnFramework::PopupManager::Instance()->Show<RedPacketRule>();
    Wait(0.6);
    Shot("rules");
}
