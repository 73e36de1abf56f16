// On every screen shape, in both editions, the game screen's parts keep apart and on the screen: the top
// bar inside the safe area, the score block, the buttons beside it, the board and the tray.
#include "app/scenes/GameHudLayout.h"
#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/ScreensFixture.h"

namespace {

// Sizes are in pixels, and the safe area is what the two insets leave over: 1080x2340 with 110 and
// 60 leaves a height of 2340 - 110 - 60 = 2170.
struct FitCase {
    int width, height;
    int safeTop, safeBottom;  // pixels lost to a notch and a gesture bar
    bool cash;
};

// gtest wants unique names made of letters, digits and underscores, such as 1080x2340_notch_cash.
// Neither the size of the notch nor the bottom inset enters the name, so two cases that differ
// only there would clash.
std::string Name(const ::testing::TestParamInfo<FitCase>& info) {
    const FitCase& c = info.param;
    return std::to_string(c.width) + "x" + std::to_string(c.height) + (c.safeTop ? "_notch" : "") +
           (c.cash ? "_cash" : "_plain");
}

// Strict comparisons let parts touch: 0..10 and 10..20 do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}
std::string Describe(const engine::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f..%.0f, %.0f..%.0f)", r.xMin(), r.xMax(), r.yMin(), r.yMax());
    return text;
}
// Half a pixel of slack on each side absorbs float rounding, so an edge at -0.4 still counts as
// inside a screen that starts at 0.
bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.xMin() >= outer.xMin() - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
           inner.yMin() >= outer.yMin() - 0.5f && inner.yMax() <= outer.yMax() + 0.5f;
}

// Screen rect of the lines a label lays out.
engine::Rect InkRect(engine::Text& t) {
    engine::RectTransform* rt = engine::RectTransform::Of(t.gameObject());
    const engine::Rect box = rt->rect();
    const engine::Vec2 size = t.PreferredSize();
    using A = engine::Text::Anchor;
    // Any anchor but these two is measured as centred. With a box of 0..200 and text 80 wide, left
    // gives 0..80, right 120..200 and the rest 60..140. Vertically the text is taken as centred in
    // every case, so a label anchored to the top or bottom needs more code here.
    const bool left = t.alignment == A::MiddleLeft, right = t.alignment == A::MiddleRight;
    const float x = left ? box.x : right ? box.xMax() - size.x : box.center().x - size.x / 2;
    const float y = box.center().y - size.y / 2;
    const engine::Affine2D toScreen = rt->LocalToScreen();
    const engine::Vec2 a = toScreen.Apply({x, y}), b = toScreen.Apply({x + size.x, y + size.y});
    return engine::Rect::MinMax(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                std::max(a.y, b.y));
}

class HudFitTest : public ScreensFixture, public ::testing::WithParamInterface<FitCase> {
  protected:
    engine::Rect UiRect(const engine::Ref<engine::GameObject>& obj) {
        return engine::RectTransform::Of(obj.get())->ScreenRect();
    }
    // Projects two opposite corners through the main camera, so the game must be launched first.
    // The corners are not sorted as in InkRect: the view must not be mirrored.
    engine::Rect WorldRect(engine::Vec3 centre, engine::Vec2 size) {
        engine::Camera* cam = engine::Camera::main();
        const engine::Vec3 a = cam->WorldToScreenPoint(centre - engine::Vec3{size.x / 2, size.y / 2, 0});
        const engine::Vec3 b = cam->WorldToScreenPoint(centre + engine::Vec3{size.x / 2, size.y / 2, 0});
        return engine::Rect::MinMax(a.x, a.y, b.x, b.y);
    }
};

TEST_P(HudFitTest, NothingOverlapsAndTheTopBarKeepsToTheSafeArea) {
    const FitCase c = GetParam();
    width_ = c.width;
    height_ = c.height;
    if (!c.cash) PlainEdition();
    // A six-digit score and best: the widest the labels get in play.
    Store("QnUserData", R"({"totalCash": 123456})");
    Store("UserGameData", R"({"tutorialStep": 1, "courseFlags": [0, 1], "bestScore": 888888})");
    Store("GameSaveData", SavedGame({0, 7, 56, 63}, {22, 13, 37}, 456789));
    Launch();
    // The rect starts at the bottom inset because y grows upwards: 110 and 60 on 2340 give y from
    // 60 to 2230. It is set after the launch, so the running HUD has to follow the change.
    app_->engine().SetSafeArea({0, static_cast<float>(c.safeBottom), static_cast<float>(c.width),
                                static_cast<float>(c.height - c.safeTop - c.safeBottom)});
    Wait(1.5);
    Shot("fit-" + Name({c, 0}));

    struct Part {
        const char* name;
        engine::Rect rect;
        bool topBar;
    };
    std::vector<Part> parts;
    Game::GameUIManager& hud = Hud();
    EXPECT_EQ(Shown(hud.cash), c.cash);
    EXPECT_EQ(Shown(hud.rankBtn), c.cash);
    EXPECT_EQ(Shown(hud.redEnvelope), c.cash);
    // The plain edition hides these three, so they join the comparison only where they are shown.
    if (c.cash) {
        parts.push_back({"balance", UiRect(hud.cash), true});
        parts.push_back({"leaderboard button", UiRect(hud.rankBtn), true});
        parts.push_back({"envelope button", UiRect(hud.redEnvelope), false});
    }
    parts.push_back({"settings button", UiRect(engine::GameObject::Find("btnSetting")), true});
    parts.push_back({"refresh button", UiRect(hud.refreshButton->gameObject()), false});
    // Labels are measured by their text, since an empty margin of a label's box may cross a
    // neighbour without harm.
    parts.push_back({"best score", InkRect(*hud.topScore), false});
    parts.push_back({"score", InkRect(*hud.curScore), false});
    // In world units: 6.24 for the eight squares plus 0.46 makes 6.70.
    const float boardSide = 0.78f * 8 + 0.46f;  // squares and the panel's frame
    parts.push_back({"board", WorldRect({0, app::hud_layout::kBoardY, 0}, {boardSide, boardSide}), false});
    parts.push_back({"tray", WorldRect({0, app::hud_layout::kTrayY, 0}, app::hud_layout::kTraySize), false});

    const engine::Rect screen{0, 0, static_cast<float>(c.width), static_cast<float>(c.height)};
    const engine::Rect safe = app_->engine().safeArea();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Inside(parts[i].rect, parts[i].topBar ? safe : screen))
            << parts[i].name << " leaves the screen";
        // Starting at i + 1 compares each pair once: 15 pairs for the six parts of the plain
        // edition, 36 for the nine of the cash edition.
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(Overlap(parts[i].rect, parts[j].rect))
                << parts[i].name << " " << Describe(parts[i].rect) << " overlaps " << parts[j].name << " "
                << Describe(parts[j].rect);
    }
}

// Widths run from 0.45 of the height (360x800) to 0.75 (1536x2048). Only 1080x2340 has insets, so
// only there is the top bar held to less than the full screen.
INSTANTIATE_TEST_SUITE_P(Screens, HudFitTest,
                         ::testing::Values(FitCase{360, 800, 0, 0, true}, FitCase{360, 800, 0, 0, false},
                                           FitCase{450, 800, 0, 0, true}, FitCase{450, 800, 0, 0, false},
                                           FitCase{1080, 2340, 110, 60, true},
                                           FitCase{1080, 2340, 110, 60, false},
                                           FitCase{1536, 2048, 0, 0, true}, FitCase{1536, 2048, 0, 0, false}),
                         Name);

}  // namespace
