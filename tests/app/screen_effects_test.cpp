// The floating effects of the game screen: the credit's envelope and packets, the balance hint, the
// floating points' decision, the touch ripple and the tips.
#include <set>

#include "engine/scene/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/GameTips.h"
#include "game/board/CrushEffects.h"
#include "game/board/Square.h"
#include "game/screens/SgHint.h"
#include "game/screens/TipText.h"
#include "game/screens/UIPublicManager.h"
#include "game/screens/UserOperationManager.h"
#include "tests/app/ScreensFixture.h"

namespace {
using Game::UIPublicManager;

// Drives the game screen's floating effects and watches them frame by frame, because they build,
// move and remove scene objects over time. Each test stores its player record before Launch,
// starts an effect by a direct call, a queued touch or a change of account data, then steps frames
// and inspects what is in the scene. Most effects go through the UIPublicManager singleton, while
// the balance is read from the SgHint it feeds. Objects are found by name or component type, so
// renaming one in the game breaks these checks.
class ScreenEffectsTest : public ScreensFixture {
  protected:
    UIPublicManager& Effects() { return *UIPublicManager::Instance(); }
    int Count(const std::string& name) {
        int n = 0;
        for (auto* t : app_->engine().FindObjectsOfType<engine::Text>(true))
            n += t->gameObject()->name() == name && t->gameObject()->activeInHierarchy();
        return n;
    }
    // Live copies of a registered entity (by object name) in the scene.
    int Live(const std::string& name) {
        int n = 0;
        for (auto* obj : app_->engine().FindObjectsOfType<engine::RectTransform>())
            n += obj->gameObject()->name() == name && !obj->gameObject()->IsDestroyed();
        return n;
    }
};

TEST_F(ScreenEffectsTest, ACreditCountsUpOnTheEnvelopeThenPacketsFlyToTheBalance) {
    Store("UserGameData", kVeteran);
    Launch();
    // The balance already contains the 5 fen being shown: the effect displays a credit and does
    // not add it, so the hint ends at 1.05 with +0.05 beside it, not at 1.10.
    Quillnet::QnDataManager::Instance()->data.totalCash = 105;
    engine::Transform* parent = Hud().hudRoot->transform();
    Effects().ShowRedPackEffect(parent, 5, UIPublicManager::kToBalance);
    engine::Transform* envelope = parent->Find("RedEnvelope");
    ASSERT_TRUE(envelope);
    auto* amount = envelope->GetChild(0)->gameObject()->GetComponentInChildren<engine::Text>(true);
    // The text present before the first frame is the first entry, and later only changes are
    // appended. A credit of 5 fen must therefore give five entries one fen apart, however many
    // frames each stays up.
    std::vector<std::string> shown{amount->text};
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        if (amount && amount->text != shown.back()) shown.push_back(amount->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"¥0.01", "¥0.02", "¥0.03", "¥0.04", "¥0.05"}));
    // The envelope's animation ends, then the packets leave one after another.
    const engine::Vec3 target = engine::GameObject::Find("imgRedPacket")->transform()->position();
    // Packets leave one after another and are gone by the end, so a single count would miss some;
    // the set gathers each distinct one over all the frames.
    std::set<const void*> packets;
    // Starts huge so that the distance check below fails if no packet ever appears.
    float nearest = 1e9f;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        for (auto* p : app_->engine().FindObjectsOfType<engine::RectTransform>())
            if (p->gameObject()->name() == "RedPack") {
                packets.insert(p);
                nearest = std::min(nearest, engine::Length(p->transform()->position() - target));
            }
    }
    EXPECT_EQ(Live("RedEnvelope"), 0);
    EXPECT_TRUE(Played("kRedFly"));
    EXPECT_EQ(packets.size(), static_cast<std::size_t>(UIPublicManager::kPacketCount));
    EXPECT_LT(nearest, 2.0f);
    EXPECT_EQ(Live("RedPack"), 0);
    Game::SgHint* hint = Game::SgHint::Instance();
    ASSERT_TRUE(hint);
    EXPECT_TRUE(hint->txtAddCash->gameObject()->activeSelf());
    EXPECT_EQ(hint->txtAddCash->text, "+0.05");
    EXPECT_EQ(hint->txtCash->text, "1.05");
    Wait(2.1);
    // The added amount disappears by fading, so its alpha is checked and not whether its object is
    // active.
    EXPECT_NEAR(hint->txtAddCash->color.a, 0, 1e-3f);
}

TEST_F(ScreenEffectsTest, TheWeeklyPrizeFliesToTheLeaderboardWithoutTheFlash) {
    Store("UserGameData", kVeteran);
    Launch();
    // The same call as for a credit to the balance; only the destination differs, and it decides
    // both the target object and whether the hint flashes an added amount.
    Effects().ShowRedPackEffect(Hud().hudRoot->transform(), 300, UIPublicManager::kToRank);
    Wait(1.6);
    EXPECT_EQ(Effects()._targetTrans, "btnRank");
    Wait(1.0);
    EXPECT_FALSE(Game::SgHint::Instance()->txtAddCash->gameObject()->activeSelf());
}

TEST_F(ScreenEffectsTest, ThePlainEditionShowsNoCredit) {
    PlainEdition();
    Store("UserGameData", kVeteran);
    Launch();
    Effects().ShowRedPackEffect(Hud().hudRoot->transform(), 300, UIPublicManager::kToBalance);
    Frames(2);
    EXPECT_EQ(Live("RedEnvelope"), 0);
    // The amount must not be kept either, not merely left undrawn.
    EXPECT_EQ(Effects().cashCount, 0);
}

// The points float unless the clear marked one to four ordinary squares and no column.
TEST_F(ScreenEffectsTest, AClearOfAFewOrdinarySquaresShowsNoPoints) {
    Store("UserGameData", kVeteran);
    Launch();
    auto points = [&] {
        return static_cast<int>(app_->engine().FindObjectsOfType<Game::CrushScore>().size());
    };
    struct Case {
        std::vector<int> marked;
        bool column;
        bool shows;
    };
    // The cases sit on the rule's edges: none marked shows points, 3 and 4 hide them, 5 shows them
    // again, and 3 with a column shows them despite the small count.
    for (const Case& c :
         {Case{{}, false, true}, Case{{1, 2, 3}, false, false}, Case{{1, 2, 3, 4}, false, false},
          Case{{1, 2, 3, 4, 5}, false, true}, Case{{1, 2, 3}, true, true}}) {
        // Marks stay on the squares between cases, so without this reset the five marked in one
        // case would still count in the next.
        for (Game::Square* sq : Field().GetSquares()) {
            sq->preNormalCrushCount = 0;
            sq->isColCrush = false;
        }
        for (int id : c.marked) Sq(id)->preNormalCrushCount = 1;
        if (c.column) Sq(c.marked.front())->isColCrush = true;
        // Points from an earlier case may still be floating, so only an increase counts as shown.
        const int before = points();
        Effects().ShowScore(13, Game::BlockColorType::blue, {0, 0, 0});
        EXPECT_EQ(points() > before, c.shows) << c.marked.size() << " marked, column " << c.column;
    }
}

TEST_F(ScreenEffectsTest, TheBalanceHintCallsAttentionWhileAWithdrawalIsPossible) {
    Store("QnUserData", R"({"loginDay": 3, "videoNum": 5, "totalCash": 250})");
    Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "totalScore": 900})");
    Launch();
    Game::SgHint* hint = Game::SgHint::Instance();
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->sgGetCashHint->gameObject()->activeSelf());
    // The tier asks for 30 fen, 2 login days, 5 videos and a score of 800; the player has 250, 3,
    // 5 and 900, so all four are met, the videos exactly.
    WithdrawTiers({{"1", 30, 2, 5, 800}}, 5, 250);
    Wait(1.1);  // the next tick
    EXPECT_TRUE(hint->sgGetCashHint->gameObject()->activeSelf());
    EXPECT_EQ(hint->sgGetCashHint->current(), "animation");
    EXPECT_EQ(hint->txtCash->text, "2.5");
    // Tier 1 is the only one on offer, so recording it as withdrawn leaves nothing to claim and
    // the hint must go.
    Quillnet::QnDataManager::Instance()->data.withdrawRecord.push_back(1);
    Wait(1.1);
    EXPECT_FALSE(hint->sgGetCashHint->gameObject()->activeSelf());
}

TEST_F(ScreenEffectsTest, OneRippleServesEveryTouch) {
    Store("UserGameData", kVeteran);
    Launch();
    auto ripples = [&] {
        std::vector<engine::SkeletonAnimation*> out;
        // Inactive objects are included, so a spare ripple that is merely hidden is still counted.
        for (auto* a : app_->engine().FindObjectsOfType<engine::SkeletonAnimation>(true))
            if (a->gameObject()->name() == "TouchSg" &&
                a->transform()->parent() ==
                    TarnFramework::PopupManager::Instance()->dialogCanvas->transform())
                out.push_back(a);
        return out;
    };
    auto touch = [&](engine::Vec2 at) {
        app_->engine().input().QueuePointer(engine::Input::PointerPhase::Down, at);
        // Down and up are handed over in separate frames, so the press is processed before its
        // release is queued.
        Frames(1);
        app_->engine().input().QueuePointer(engine::Input::PointerPhase::Up, at);
        Frames(1);
    };
    touch({100, 200});
    Game::UserOperationManager* ripple = Game::UserOperationManager::Instance();
    ASSERT_TRUE(ripple && ripple->_touchAnim);
    engine::SkeletonAnimation* first = ripple->_touchAnim.get();
    const engine::Vec3 at1 = first->transform()->position();
    Wait(0.2);
    touch({300, 600});
    EXPECT_EQ(ripple->_touchAnim.get(), first);
    EXPECT_EQ(first->current(), "animation");
    EXPECT_LT(first->normalizedTime(), 0.2f);  // restarted by the second touch
    // The two touches are about 447 pixels apart, so a ripple that restarted without moving would
    // fail here.
    EXPECT_GT(engine::Length(first->transform()->position() - at1), 100);
    EXPECT_EQ(first->transform()->parent(),
              TarnFramework::PopupManager::Instance()->dialogCanvas->transform());
    // It lives on with the manager across a scene change.
    app_->engine().LoadScene(0);
    Frames(3);
    touch({200, 300});
    EXPECT_EQ(ripple->_touchAnim.get(), first);
    // The pointer check alone would not notice a second ripple created beside the first.
    EXPECT_EQ(ripples().size(), 1u);
}

// The game's own tip fades in while rising, holds, fades out, then hides where it started.
TEST_F(ScreenEffectsTest, ATipRisesHoldsFadesAndPutsItselfBack) {
    Store("UserGameData", kVeteran);
    Launch();
    engine::RectTransform* root = engine::RectTransform::Create("tip", Hud().hudRoot.get());
    auto* group = root->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* label = root->gameObject()->AddComponent<engine::Text>();
    auto* tip = root->gameObject()->AddComponent<Game::TipText>();
    // The tip is assembled by hand here, so its label and group have to be assigned before Show
    // uses them.
    tip->tipText = label;
    tip->group = group;
    const float y0 = root->transform()->localPosition().y;
    app_->engine().time().timeScale = 0;  // real time: it shows while the game is paused
    tip->Show("剩余1次");
    EXPECT_EQ(label->text, "剩余1次");
    Wait(0.6);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_NEAR(root->transform()->localPosition().y - y0, 50, 1e-3f);
    Wait(0.6);
    tip->Show("本局已达使用上限！");  // a second tip starts again from the same place
    Wait(0.3);
    // Starting from the raised position would put it at 50 or more by now; being below 50 shows
    // that the second tip began again from the base.
    EXPECT_LT(root->transform()->localPosition().y - y0, 50);
    Wait(2.4);
    EXPECT_FALSE(root->gameObject()->activeSelf());
    // Compared with the height before the first tip, so a drift left by the interrupted one would
    // show up here.
    EXPECT_NEAR(root->transform()->localPosition().y, y0, 1e-3f);
}

}  // namespace
