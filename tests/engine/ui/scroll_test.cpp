/*
 * Drives a scroll view and a row-recycling list as a finger would, with Down, Move and Up for the
 * pointer and Step to run frames, and checks where the content ends up. The content hangs from the
 * top of its view, so its anchored y is the distance scrolled and grows as the finger moves up.
 * The list tests also log which rows are made and filled, to show how much work a scroll or
 * refresh causes. Inertia is switched off where a test needs exact positions after a drag.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

// A 300-high view over 900-high content leaves a scroll range of 600. The normalized position is 1
// at the top and 0 at the bottom, that is 1 - Y() / 600.
struct ScrollTest : uitest::UiTest {
    void SetUp() override {
        root = MakeCanvas()->rectTransform();
        view = Node("view", root, {100, 100, 300, 300});
        view->gameObject()->AddComponent<UiImage>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        RectTransform* c = RectTransform::Create("content", view);
        // Stretched across the view's width and pinned to its top edge, with the pivot on top as
        // well, so y = 0 shows the start of the content.
        c->SetAnchors({0, 1}, {1, 1});
        c->pivot = {0.5f, 1};
        c->sizeDelta = {0, 900};
        scroll->content = c;
        scroll->onValueChanged.Add([this](Vec2 p) { values.push_back(p.y); });
        Step();
    }
    float Y() { return scroll->content->anchoredPosition().y; }
    // A drag of `dy` pixels upwards, one move per frame, past the threshold first.
    void DragUp(float dy, int frames = 5, bool release = true) {
        Vec2 p{250, 200};
        Down(p);
        // These 20 pixels only start the drag and do not move the content: DragUp(100) moves the
        // finger 120 pixels and the content 100. A negative dy drags downwards after the same
        // short upward start.
        p.y += 20;
        Move(p);
        Step();
        for (int i = 0; i < frames; ++i) {
            p.y += dy / static_cast<float>(frames);
            Move(p);
            Step();
        }
        // Without the release the finger stays down, so a test can look at the content while it is
        // held past its end; the test then has to call Up itself.
        if (release) {
            Up(p);
            Step();
        }
    }
    RectTransform* root = nullptr;
    RectTransform* view = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<float> values;
};

}  // namespace

TEST_F(ScrollTest, DragMovesTheContentAndReportsTheNormalizedPosition) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top of the content in view
    scroll->inertia = false;
    DragUp(100);
    EXPECT_NEAR(Y(), 100, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 100.f / 600, 1e-4f);
    EXPECT_NEAR(values.back(), 1 - 100.f / 600, 1e-4f);
    EXPECT_FLOAT_EQ(scroll->content->anchoredPosition().x, 0);  // horizontal is off

    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(Y(), 600, 0.01f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(Y(), 300, 0.01f);
    // NaN is ignored and the last position stays, rather than spreading into the layout.
    scroll->SetVerticalNormalizedPosition(NAN);
    EXPECT_NEAR(Y(), 300, 0.01f);
    // The view is clipped.
    const DrawList list = DrawAll();
    EXPECT_TRUE(view->mask() != nullptr);
}

TEST_F(ScrollTest, ClampedStopsAtTheEdgeElasticSpringsBack) {
    scroll->inertia = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // 800 asks for 200 more than the 600 available, and the way back asks for 900, so both drags
    // run into an edge.
    DragUp(800);
    EXPECT_NEAR(Y(), 600, 0.01f);
    DragUp(-900);
    EXPECT_NEAR(Y(), 0, 0.01f);

    scroll->movementType = ScrollRect::MovementType::Elastic;
    DragUp(800, 5, false);
    const float stretched = Y();
    EXPECT_GT(stretched, 600);
    EXPECT_LT(stretched, 700);  // rubber band: far less than the 200 pulled past the end
    Up({250, 1000});
    Step(60);
    EXPECT_NEAR(Y(), 600, 0.05f);
    EXPECT_NEAR(values.back(), 0, 1e-3f);
}

TEST_F(ScrollTest, InertiaCoastsAndSlowsDown) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Fifty pixels per frame up to the release leave a velocity to coast on. DragUp's last Step
    // has already run when `released` is read, so `a` and `b` measure only later movement.
    DragUp(150, 3);
    const float released = Y();
    EXPECT_GT(scroll->velocity().y, 0);
    Step();
    const float a = Y() - released;
    Step(10);
    const float b = Y() - released;
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    Step(600);
    // The velocity has to reach exactly 0, not just become small, so the coasting really ends.
    EXPECT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(Y(), 600.01f);
    // A new press stops the coasting.
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Starting from the middle, no edge is near enough to stop the content in one frame, so it
    // must be the press that does.
    scroll->SetVelocity({0, 500});
    Down({250, 200});
    Step();
    EXPECT_EQ(scroll->velocity().y, 0);
    Up({250, 200});
    Step();
}

TEST_F(ScrollTest, ButtonInTheContentClicksOnTapButNotWhenDragged) {
    int clicks = 0;
    RectTransform* b = RectTransform::Create("row", scroll->content);
    b->SetAnchors({0, 1}, {0, 1});
    b->pivot = {0, 1};
    b->sizeDelta = {300, 100};  // the top 100 of the view
    b->gameObject()->AddComponent<UiImage>();
    b->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    scroll->inertia = false;
    Tap({250, 350});
    EXPECT_EQ(clicks, 1);
    Down({250, 350});
    Move({250, 380});
    Step();
    Move({250, 390});
    // The finger is still over the row when it lifts, so only the drag can be what holds back the
    // click.
    Up({250, 390});
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(Y(), 10, 0.01f);  // from where the drag took over
}

namespace {

// The view is 400 high with its top at screen y 500, and rows are 100 high without margin, so four
// rows fit exactly. Tests read `created`, `filled` and `rowOf` to see what the list asked of its
// callbacks.
struct ListTest : uitest::UiTest {
    void SetUp() override {
        root = MakeCanvas()->rectTransform();
        list = ListView::Create("list", root);
        RectTransform* rt = list->GetComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {0, 0});
        rt->pivot = {0, 0};
        rt->sizeDelta = {300, 400};
        rt->SetAnchoredPosition({100, 100});
        list->rowHeight = 100;
        list->margin = 0;
        list->inertia = false;
        list->rowTemplate = [this](RectTransform* parent) {
            ++created;
            RectTransform* row = RectTransform::Create("row", parent);
            row->gameObject()->AddComponent<UiImage>();
            return row->gameObject();
        };
        list->fillRow = [this](GameObject* row, int index) {
            filled.push_back(index);
            rowOf[static_cast<size_t>(index)] = row;
        };
        // fillRow writes by index without a bounds check, so a test that uses it must keep
        // rowCount at 200 or below.
        rowOf.assign(200, nullptr);
    }
    // Hands over the indices filled since the last call and starts a new log. They are sorted
    // because the order in which rows get filled is not part of what is tested.
    std::vector<int> Take() {
        std::vector<int> out = std::move(filled);
        filled.clear();
        std::sort(out.begin(), out.end());
        return out;
    }
    float Scroll() { return list->content->anchoredPosition().y; }
    RectTransform* root = nullptr;
    ListView* list = nullptr;
    int created = 0;
    std::vector<int> filled;
    std::vector<GameObject*> rowOf;
};

}  // namespace

TEST_F(ListTest, KeepsOnlyVisibleRowsAndReusesThem) {
    list->rowCount = 100;
    list->Refresh();
    EXPECT_EQ(list->liveRowCount(), 4);
    EXPECT_EQ(created, 4);
    EXPECT_EQ(Take(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_NEAR(list->contentHeight(), 10000, 0.01f);
    // Row 2 sits 200 below the top of the view (which is at y=500).
    const Rect r2 = list->RowAt(2)->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_EQ(r2, (Rect{100, 200, 300, 100}));

    // Scroll 250 by dragging: rows 2..6 are in view; 0 and 1 go back to the pool and come back as 4..6.
    GameObject* row0 = list->RowAt(0);
    Down({250, 300});
    Move({250, 320});
    Step();
    // The first 20 pixels started the drag, so these 250 are the scroll. The view then shows 250
    // to 650, which cuts through rows 2 and 6 and needs five rows: the two freed ones and one new
    // one.
    Move({250, 570});
    Step();
    EXPECT_NEAR(Scroll(), 250, 0.01f);
    EXPECT_EQ(list->liveRowCount(), 5);
    EXPECT_EQ(created, 5);
    EXPECT_EQ(Take(), (std::vector<int>{4, 5, 6}));
    EXPECT_EQ(list->RowAt(0), nullptr);
    EXPECT_TRUE(row0 == list->RowAt(4) || row0 == list->RowAt(5) || row0 == list->RowAt(6));
    // Row 4 starts 400 down the content, now 150 below the view's top: 500 - 150 = 350 is its
    // upper edge and 250 its lower.
    EXPECT_EQ(rowOf[4]->GetComponent<RectTransform>()->ScreenRect(), (Rect{100, 250, 300, 100}));
    Up({250, 570});
    Step();

    // Far down and back: the number of rows ever made stays at what one view needs.
    list->ScrollToIndex(50);
    EXPECT_NEAR(Scroll(), 5000, 0.01f);
    // Four rows, not five: row 54 would start exactly at the view's lower edge. The rows are
    // filled within the call, with no frame in between.
    EXPECT_EQ(Take(), (std::vector<int>{50, 51, 52, 53}));
    list->ScrollToTop();
    EXPECT_EQ(Take(), (std::vector<int>{0, 1, 2, 3}));
    Step(3);
    EXPECT_LE(created, 6);
    EXPECT_TRUE(Take().empty());  // nothing refills while nothing moves
}

TEST_F(ListTest, RefreshFollowsRowCountAndHeights) {
    list->rowCount = 100;
    list->Refresh();
    list->ScrollToIndex(40);
    // Empties the log, so the next Take shows only what the refresh filled.
    Take();
    list->rowCount = 3;
    list->Refresh();
    EXPECT_NEAR(Scroll(), 0, 0.01f);  // fewer rows than fit: back to the top
    EXPECT_EQ(list->liveRowCount(), 3);
    EXPECT_EQ(Take(), (std::vector<int>{0, 1, 2}));

    list->rowCount = 20;  // picked up on the next frame without a Refresh
    Step();
    EXPECT_EQ(list->liveRowCount(), 4);
    // Rows 0 to 2 were already showing, yet a changed count fills every visible row again.
    EXPECT_EQ(Take(), (std::vector<int>{0, 1, 2, 3}));

    list->rowHeightOf = [](int i) { return i % 2 ? 50.f : 150.f; };
    list->spacing = 10;
    list->Refresh();
    // Even rows are 150 high and odd ones 50. Row 3 starts at 380 and ends at 430, so with the
    // spacing row 4 starts at 440, past the 400-high view.
    EXPECT_NEAR(list->RowTop(3), 150 + 10 + 50 + 10 + 150 + 10, 0.01f);
    EXPECT_EQ(list->liveRowCount(), 4);  // row 4 starts at 540, below the view
    EXPECT_NEAR(list->RowAt(1)->GetComponent<RectTransform>()->ScreenRect().height, 50, 0.01f);
    // NaN heights only have to be survived; nothing is asserted about the layout they give.
    list->rowHeightOf = [](int) { return NAN; };
    list->Refresh();
    // A negative count acts as an empty list and takes away the rows still showing.
    list->rowCount = -4;
    list->Refresh();
    EXPECT_EQ(list->liveRowCount(), 0);
}

TEST_F(ListTest, CallbacksMayRefreshOrDestroyTheList) {
    bool refreshed = false;
    list->fillRow = [&](GameObject*, int index) {
        filled.push_back(index);
        // The flag lets the nested Refresh happen once; without it, filling row 1 would call
        // Refresh again without end.
        if (index == 1 && !refreshed) {
            refreshed = true;
            list->rowCount = 2;
            list->Refresh();
        }
    };
    list->rowCount = 10;
    list->Refresh();
    // The outer refresh began with 10 rows but has to end with the 2 set by the nested one, not
    // carry on with its old count.
    EXPECT_EQ(list->liveRowCount(), 2);

    // Refers to the list's object so the test can see it go: the reference turns false once the
    // object is destroyed. `list` is a raw pointer and must not be used after that.
    Ref<GameObject> obj(list->gameObject());
    list->fillRow = [&](GameObject* row, int index) {
        if (index == 0) GameObject::Destroy(row);
        if (index == 1) GameObject::Destroy(obj.get());
    };
    // A template that makes no row must not break the refresh, even while the fill callback is
    // destroying a row and the list itself.
    list->rowTemplate = [](RectTransform*) -> GameObject* { return nullptr; };
    list->rowCount = 5;
    list->Refresh();
    Step(2);
    EXPECT_FALSE(obj);
}
