/*
 * Takes popups through opening, closing, hiding and stacking, then tests the paging scroll view.
 * The fixture registers one template per popup class, and PopupManager::Show builds the popup from
 * it or brings back the one it already has. With an Animator, opening and closing finish only when
 * the animation does, so tests step frames between a call and its check; without one, both finish
 * within the call. The PageView test uses its own engine and canvas and plays the part of the
 * finger by calling the drag handlers and queueing pointer moves.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/ui/RectTransform.h"
#include "framework/popups/PopupManager.h"

using namespace engine;
using namespace TarnFramework;

namespace {
// Counts how often each hook runs. The OnClose override passes the call on to PopupBase, so the
// normal close handling still takes place.
class SettingBorderUI : public PopupBase {
  public:
    int animEnds = 0, closes = 0, enables = 0;

  protected:
    void OnPopAnimEnd() override { ++animEnds; }
    void OnEnableProc() override { ++enables; }
    void OnClose() override {
        ++closes;
        PopupBase::OnClose();
    }
};
// Its template has no Animator, which makes it the counterpart for the immediate path.
class PlainPopup : public PopupBase {
  public:
    int animEnds = 0;

  protected:
    void OnPopAnimEnd() override { ++animEnds; }
};

// One bool drives both directions: false leads from Open to Close and true leads back, which is
// what allows a popup to be reopened halfway through closing. It starts as true, so the default
// state is not left straight away.
AnimatorControllerRef PopupController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Open", 0.3f);
    c->AddState("Close", 0.2f);
    c->AddParameter("IsOpen", true);
    c->AddTransition("Open", "Close", "IsOpen", false);
    c->AddTransition("Close", "Open", "IsOpen", true);
    c->defaultState = "Open";
    return c;
}

class PopupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The templates carry the names of the popup classes, because Show<T>() is given no name
        // and has to find the template by its type.
        ResManager::SetContent([](ResManager& r) {
            r.AddTemplate(std::make_shared<Template>("SettingBorderUI", [](GameObject& root) {
                RectTransform::Of(&root);
                root.AddComponent<Animator>()->controller = PopupController();
                root.AddComponent<SettingBorderUI>();
            }));
            r.AddTemplate(std::make_shared<Template>("PlainPopup", [](GameObject& root) {
                RectTransform::Of(&root);
                root.AddComponent<PlainPopup>();
            }));
        });
        engine_ = std::make_unique<Engine>();
    }
    void TearDown() override {
        // The engine goes first, while its content is still set. The content is static, so it is
        // then emptied to keep these templates out of later tests.
        engine_.reset();
        ResManager::SetContent({});
    }
    // A frame is 0.05 s, so 8 frames (0.4 s) outlast the 0.3 s opening and 6 frames (0.3 s)
    // outlast the 0.2 s closing.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->Step(0.05f);
    }
    std::unique_ptr<Engine> engine_;
};
}  // namespace

TEST_F(PopupTest, LayerHasItsOwnCameraAndCanvas) {
    PopupManager* m = PopupManager::Instance();
    ASSERT_TRUE(m->uiCamera);
    EXPECT_EQ(m->uiCamera->depth, 10);
    // 1024 is 1 << 10, the bit of layer 10, which the dialog canvas is on.
    EXPECT_EQ(m->uiCamera->cullingMask, 1024);
    EXPECT_TRUE(m->uiCamera->clearDepthOnly);
    ASSERT_TRUE(m->dialogCanvas);
    EXPECT_EQ(m->dialogCanvas->sortingOrder, 6);
    EXPECT_EQ(m->dialogCanvas->gameObject()->layer(), 10);
}

TEST_F(PopupTest, ShowingTwiceGivesTheSameObjectAndOpensWithTheAnimation) {
    auto* a = PopupManager::Instance()->Show<SettingBorderUI>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name(), "SettingBorderUI");
    EXPECT_EQ(a->transform()->parent(), PopupManager::Instance()->dialogCanvas->transform());
    EXPECT_EQ(a->animEnds, 0);
    Frames(8);  // 0.4 s: the 0.3 s opening has finished
    EXPECT_EQ(a->animEnds, 1);
    EXPECT_EQ(PopupManager::Instance()->Show<SettingBorderUI>(), a);
    // Showing an open popup again does not switch it off and on, so the enable hook has run just
    // once.
    EXPECT_EQ(a->enables, 1);
    EXPECT_TRUE(PopupManager::Instance()->IsShowing());
}

TEST_F(PopupTest, PopupWithoutAnimatorOpensAndClosesAtOnce) {
    auto* p = PopupManager::Instance()->Show<PlainPopup>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->animEnds, 1);  // in its activation frame
    int listened = 0;
    p->SetCloseListener([&] { ++listened; });
    // Without an animation the object is inactive and the listener has run by the time Close
    // returns; no frame is stepped in between.
    p->Close();
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(listened, 1);
}

TEST_F(PopupTest, CloseTwiceStartsOneClosingAndTheListenerRunsOnce) {
    auto* a = PopupManager::Instance()->Show<SettingBorderUI>();
    int listened = 0;
    a->SetCloseListener([&] { ++listened; });
    Frames(8);
    a->Close();
    // This call arrives while the closing animation of the first is still to play, and must not
    // start another.
    a->Close();
    EXPECT_TRUE(a->gameObject()->activeSelf());  // the closing animation plays first
    Frames(6);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->closes, 1);
    EXPECT_EQ(listened, 1);
    EXPECT_FALSE(PopupManager::Instance()->IsShowing());
}

TEST_F(PopupTest, HideAllSkipsCloseHandlingAndCloseDialogNeedsAnActivePopup) {
    auto* a = PopupManager::Instance()->Show<SettingBorderUI>();
    Frames(8);
    // Hiding deactivates the object at once, with neither the closing animation nor OnClose.
    PopupManager::Instance()->HideAllDialog();
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->closes, 0);
    PopupManager::Instance()->CloseDialog("SettingBorderUI");  // inactive: nothing happens
    Frames(6);
    EXPECT_EQ(a->closes, 0);
    // The hidden popup is used again, and the frames let its opening finish before it is closed by
    // name.
    PopupManager::Instance()->Show<SettingBorderUI>();
    Frames(8);
    PopupManager::Instance()->CloseDialog("SettingBorderUI");
    Frames(6);
    EXPECT_EQ(a->closes, 1);
}

TEST_F(PopupTest, ReopenedWhileClosingStaysOpen) {
    auto* a = PopupManager::Instance()->Show<SettingBorderUI>();
    Frames(8);
    a->Close();
    // One frame is 0.05 s into the 0.2 s closing, so the popup is still active.
    Frames(1);
    // Set on the animator directly, not through Show. The closing in progress has to notice that
    // the animator has turned back and give up.
    a->animator->SetBool("IsOpen", true);
    // Half a second is enough for the closing to have ended, had it carried on.
    Frames(10);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->closes, 0);
}

TEST_F(PopupTest, TheLastShownPopupIsOnTopAndCloseDialogClosesOnlyTheNamedOne) {
    PopupManager* m = PopupManager::Instance();
    auto* animated = m->Show<SettingBorderUI>();
    auto* plain = m->Show<PlainPopup>();
    Frames(8);
    Transform* layer = m->dialogCanvas->transform();
    // Stacking follows the order of the children: the last child is the popup in front.
    EXPECT_EQ(layer->GetChild(layer->childCount() - 1), plain->transform());
    // Shown again while still open: brought back to the front.
    EXPECT_EQ(m->Show<SettingBorderUI>(), animated);
    EXPECT_EQ(layer->GetChild(layer->childCount() - 1), animated->transform());
    EXPECT_EQ(m->ActivePopupNames(), (std::vector<std::string>{"PlainPopup", "SettingBorderUI"}));

    m->CloseDialog("PlainPopup");
    Frames(6);
    EXPECT_FALSE(plain->gameObject()->activeSelf());
    EXPECT_TRUE(animated->gameObject()->activeSelf());
    EXPECT_EQ(animated->closes, 0);
    EXPECT_EQ(m->ActivePopupNames(), (std::vector<std::string>{"SettingBorderUI"}));
}

TEST_F(PopupTest, UnregisteredPopupIsNull) {
    // No template is registered under this name, so Show has nothing to build from and leaves
    // nothing active.
    class Missing : public PopupBase {};
    EXPECT_EQ(PopupManager::Instance()->Show<Missing>(), nullptr);
    EXPECT_FALSE(PopupManager::Instance()->IsShowing());
}

#include "engine/scene/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiCanvas.h"
#include "framework/popups/PageView.h"

TEST(PageViewTest, LaysPagesOutAndSettlesOnTheNearestPage) {
    Engine engine;
    engine.SetScreenSize({720, 1280});
    RectTransform* canvas = RectTransform::Create("canvas");
    canvas->gameObject()->AddComponent<UiCanvas>();
    RectTransform* viewRect = RectTransform::Create("view", canvas);
    viewRect->sizeDelta = {600, 400};
    RectTransform* content = RectTransform::Create("content", viewRect);
    // Anchored and pivoted at the left edge, so scrolling towards later pages makes the content's
    // x negative.
    content->SetAnchors({0, 0.5f}, {0, 0.5f});
    content->pivot = {0, 0.5f};
    // Inactive while components are added, so the scroll view has its content when both wake up.
    viewRect->gameObject()->SetActive(false);
    auto* scroll = viewRect->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    auto* pager = viewRect->gameObject()->AddComponent<PageView>();
    viewRect->gameObject()->SetActive(true);
    for (int i = 0; i < 3; ++i) {
        RectTransform* page = RectTransform::Create("page" + std::to_string(i), content);
        page->SetAnchors({0, 0.5f}, {0, 0.5f});  // pages are placed from the content's left edge
        page->sizeDelta = {500, 300};
        pager->AddPage(page);
    }
    pager->FixContentSize();
    EXPECT_FLOAT_EQ(pager->pages[0]->anchoredPosition().x, 250);
    // Page i is centred at i x (500 + 80) + 250, with 80 as the gap between pages. The content
    // ends flush with the last page: 1660, without a trailing gap.
    EXPECT_FLOAT_EQ(pager->pages[1]->anchoredPosition().x, 500 + 80 + 250);
    EXPECT_FLOAT_EQ(content->sizeDelta.x, 3 * 500 + 2 * 80);
    // A slow drag released past the middle of the content settles on the middle page.
    PointerEventData e;
    pager->OnBeginDrag(e);
    // The content moves to -0.45 x 1660 = -747. With a 600 wide view it can travel 1660 - 600 =
    // 1060, so this is about 0.70 of the way, nearer to the middle page at 0.5 than to the last at
    // 1.
    content->SetAnchoredPosition({-content->sizeDelta.x * 0.45f, 0});
    // Three seconds between the start and end of the drag keep it from counting as a flick.
    for (int i = 0; i < 60; ++i) engine.Step(0.05f);
    pager->OnEndDrag(e);
    EXPECT_EQ(pager->currentPageIndex, 1);
    // Three pages rest at 0, 0.5 and 1 of the scroll range.
    EXPECT_FLOAT_EQ(pager->targetHorizontal, 0.5f);
    // Pages away from the view's centre are pushed back in depth.
    for (int i = 0; i < 30; ++i) engine.Step(0.05f);
    EXPECT_GT(pager->PageDepth(0), pager->PageDepth(1) - 1e-3f);
    // A quick flick goes on in its direction: to the left shows the next page, to the right the one before.
    auto flick = [&](float fromX, float toX) {
        engine.input().QueuePointer(Input::PointerPhase::Move, {fromX, 600});
        engine.Step(0.05f);
        pager->OnBeginDrag(e);
        engine.input().QueuePointer(Input::PointerPhase::Move, {toX, 600});
        engine.Step(0.05f);
        pager->OnEndDrag(e);
        return pager->currentPageIndex;
    };
    const Vec2 settled = content->anchoredPosition();
    EXPECT_EQ(flick(500, 200), 2);
    // Back on the middle page, so the right-hand flick ends on page 0; from the last page it would
    // end on page 1.
    content->SetAnchoredPosition(settled);
    EXPECT_EQ(flick(200, 500), 0);
}
