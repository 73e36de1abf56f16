/*
 * Checks the arithmetic that places UI nodes on the screen: anchors, pivots and offsets, the
 * canvas scaler's factor, the tie between a node's anchored position and its Transform, and the
 * mapping of screen points into a node. Nothing is drawn: the tests change an input such as the
 * screen size and read back rects and positions, mostly without running a frame in between. Screen
 * y runs up from the bottom, and canvas units times the scale factor give pixels. After a resize a
 * layout read has to come before a Transform read, since it is what updates the Transform.
 */
#include <cmath>

#include "engine/tween/Tween.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

struct LayoutTest : uitest::UiTest {};

// Allows a hundredth of a pixel for float rounding; `what` names the node in the failure message.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

}  // namespace

TEST_F(LayoutTest, AnchorsPivotsAndStretchFollowTheScreenSize) {
    RectTransform* root = MakeCanvas()->rectTransform();
    RectTransform* corner = RectTransform::Create("corner", root);
    // Both anchors sit on the parent's top-right corner and the pivot on the node's own. At
    // 720x1280 that corner lands on (710, 1260), so the 100x50 node starts at (610, 1210).
    corner->SetAnchors({1, 1}, {1, 1});
    corner->pivot = {1, 1};
    corner->sizeDelta = {100, 50};
    corner->SetAnchoredPosition({-10, -20});

    RectTransform* fill = RectTransform::Create("fill", root);
    // The insets are left, bottom, right and top: at 720x1280 they leave 720 - 10 - 30 = 680 by
    // 1280 - 20 - 40 = 1220.
    fill->Stretch(10, 20, 30, 40);

    RectTransform* centre = RectTransform::Create("centre", root);
    // The anchors stay at their default, the middle of the parent, so at 720x1280 the lower-left
    // corner is at (360 + 5, 640 + 5).
    centre->pivot = {0, 0};
    centre->sizeDelta = {40, 30};
    centre->SetAnchoredPosition({5, 5});

    // Bottom strip of `fill`, half its width from the middle: anchors inside a stretched parent.
    RectTransform* strip = RectTransform::Create("strip", fill);
    strip->SetAnchors({0.25f, 0}, {0.75f, 0});
    strip->pivot = {0.5f, 0};
    // Size adds to the span between the anchors, so a width of 0 still gives half of `fill`: at
    // 720 wide, 0.5 * 680 = 340, starting at 10 + 0.25 * 680 = 180.
    strip->sizeDelta = {0, 60};

    struct Case {
        Vec2 screen;
        Rect corner, fill, centre, strip;
    };
    const Case cases[] = {
        {{720, 1280}, {610, 1210, 100, 50}, {10, 20, 680, 1220}, {365, 645, 40, 30}, {180, 20, 340, 60}},
        {{1080, 1920}, {970, 1850, 100, 50}, {10, 20, 1040, 1860}, {545, 965, 40, 30}, {270, 20, 520, 60}},
        {{400, 300}, {290, 230, 100, 50}, {10, 20, 360, 240}, {205, 155, 40, 30}, {100, 20, 180, 60}},
    };
    for (const Case& c : cases) {
        engine.SetScreenSize(c.screen);
        ExpectRect(corner->ScreenRect(), c.corner, "corner");
        ExpectRect(fill->ScreenRect(), c.fill, "fill");
        ExpectRect(centre->ScreenRect(), c.centre, "centre");
        ExpectRect(strip->ScreenRect(), c.strip, "strip");
        // The anchored position is what stays put; the Transform follows the anchors.
        EXPECT_EQ(corner->anchoredPosition(), (Vec2{-10, -20}));
        // A node's Transform sits at its pivot, which for `corner` is the top-right corner of its
        // rect.
        EXPECT_NEAR(corner->transform()->position().x, c.corner.xMax(), 0.01f);
        EXPECT_NEAR(corner->transform()->position().y, c.corner.yMax(), 0.01f);
    }
    EXPECT_EQ(fill->offsetMin(), (Vec2{10, 20}));
    // The upper offset is measured from the upper anchor, so insets from the right and top come
    // back negative.
    EXPECT_EQ(fill->offsetMax(), (Vec2{-30, -40}));
}

TEST_F(LayoutTest, ScalerFactorsAndRootRects) {
    using Mode = CanvasScaler::ScreenMatchMode;
    struct Case {
        Vec2 screen;
        Mode mode;
        float match;
        float factor;
    };
    // The factors follow from a 720x1280 reference. 1080x2340 has the ratios 1.5 and 1.828: Expand
    // takes the smaller, Shrink the larger, and a match of 0 follows the width, 1 the height. For
    // 1536x2048, halfway is sqrt(2.133 * 1.6) = 1.848.
    const Case cases[] = {
        {{1080, 2340}, Mode::Expand, 0, 1.5f},
        {{1080, 2340}, Mode::MatchWidthOrHeight, 0, 1.5f},
        {{1080, 2340}, Mode::MatchWidthOrHeight, 1, 2340.f / 1280},
        {{1080, 2340}, Mode::Shrink, 0, 2340.f / 1280},
        {{1536, 2048}, Mode::Expand, 0, 1.6f},
        {{1536, 2048}, Mode::MatchWidthOrHeight, 0, 1536.f / 720},
        {{1536, 2048}, Mode::MatchWidthOrHeight, 1, 1.6f},
        // Halfway is the geometric mean of the two ratios.
        {{1536, 2048}, Mode::MatchWidthOrHeight, 0.5f, std::sqrt(1536.f / 720 * 1.6f)},
        {{720, 1280}, Mode::Expand, 0, 1},
    };
    UiCanvas* canvas = MakeCanvas();
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    RectTransform* box = RectTransform::Create("box", canvas->rectTransform());
    box->sizeDelta = {100, 100};
    for (const Case& c : cases) {
        engine.SetScreenSize(c.screen);
        scaler->screenMatchMode = c.mode;
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.factor, 1e-4f) << c.screen.x << "x" << c.screen.y;
        // The root rect is in canvas units, so it shrinks as the factor grows: 1080x2340 at 1.5 is
        // 720x1560.
        const Rect root = canvas->rectTransform()->rect();
        EXPECT_NEAR(root.width, c.screen.x / c.factor, 0.01f);
        EXPECT_NEAR(root.height, c.screen.y / c.factor, 0.01f);
        // A centred 100-unit box lands on the screen centre at 100*factor pixels.
        ExpectRect(
            box->ScreenRect(),
            {c.screen.x / 2 - 50 * c.factor, c.screen.y / 2 - 50 * c.factor, 100 * c.factor, 100 * c.factor},
            "box");
    }
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2;
    EXPECT_EQ(canvas->scaleFactor(), 2);
    // Nonsense in, no scaling out.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Zero, NaN and negative sizes all fall back to 1, because a factor of 0 or NaN would spoil
    // every size divided by it.
    for (Vec2 bad : {Vec2{0, 0}, Vec2{NAN, 100}, Vec2{-5, 100}})
        EXPECT_EQ(scaler->ComputeScaleFactor(bad), 1) << bad.x;
    // A zero reference would mean dividing by zero, so it falls back to 1 too.
    scaler->referenceResolution = {0, 0};
    EXPECT_EQ(scaler->ComputeScaleFactor({1080, 1920}), 1);
}

TEST_F(LayoutTest, TransformMovesScalesAndTurnsAreTheUiPosition) {
    RectTransform* root = MakeCanvas()->rectTransform();
    RectTransform* rt = RectTransform::Create("box", root);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->sizeDelta = {100, 100};
    rt->SetAnchoredPosition({100, 100});
    EXPECT_EQ(rt->transform()->position(), (Vec3{100, 100, 0}));  // UI world space is screen pixels

    // A script (or tween) moving the Transform moves the anchored position with it...
    rt->transform()->SetLocalPosition(rt->transform()->localPosition() + Vec3{30, -10, 0});
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{130, 90}));
    // ...which then survives a resize, relative to its anchor.
    rt->SetAnchors({1, 1}, {1, 1});
    // Set after the anchors, so that -50 counts from the new top-right corner: 1000 - 50 = 950.
    rt->SetAnchoredPosition({-50, -50});
    engine.SetScreenSize({1000, 1000});
    rt->ScreenRect();  // any read of the layout (drawing included) brings the Transforms up to date
    EXPECT_EQ(rt->transform()->position(), (Vec3{950, 950, 0}));

    // Scale and rotation about the pivot count for the screen rect and hit tests.
    rt->transform()->SetLocalScale(2);
    // The pivot is the node's centre, so doubling the scale widens the rect to 200 and leaves its
    // centre at 950.
    const Rect big = rt->ScreenRect();
    EXPECT_NEAR(big.width, 200, 0.01f);
    EXPECT_NEAR(big.center().x, 950, 0.01f);
    rt->transform()->SetLocalScale(1);
    rt->sizeDelta = {200, 20};
    rt->transform()->SetLocalRotationZ(90);
    // After the quarter turn the 200x20 bar spans x 940..960 and y 850..1050. Without the rotation
    // the two answers would be swapped.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {950, 1040}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {1040, 950}));

    // Tweens on the Transform animate the node.
    rt->transform()->SetLocalRotationZ(0);
    Tween::LocalMove(rt->transform(), rt->transform()->localPosition() + Vec3{-100, 0, 0}, 0.1f);
    Tween::Scale(rt->transform(), 0.5f, 0.1f);
    // The expected values are the end states of the 0.1-second tweens, so these frames have to
    // outlast them: -50 - 100 = -150, and 200 * 0.5 = 100. The rotation was reset first, or the
    // 200-long side would still lie along y.
    Step(12);
    EXPECT_NEAR(rt->anchoredPosition().x, -150, 0.01f);
    EXPECT_NEAR(rt->ScreenRect().width, 100, 0.01f);
}

TEST_F(LayoutTest, ScreenPointConversions) {
    engine.SetScreenSize({1080, 2340});
    UiCanvas* canvas = MakeCanvas();
    canvas->gameObject()->AddComponent<CanvasScaler>();  // Expand: 1.5
    RectTransform* rt = RectTransform::Create("box", canvas->rectTransform());
    rt->sizeDelta = {200, 100};
    rt->pivot = {0, 0};
    rt->SetAnchoredPosition({10, 20});
    Vec2 local;
    // The pivot lies at the screen centre (540, 1170) plus (10, 20) * 1.5 = (15, 30). The
    // remaining (30, 15) pixels, divided by 1.5, give (20, 10) in the node's own units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {540 + 15 + 30, 1170 + 30 + 15},
                                                                         nullptr, local));
    EXPECT_NEAR(local.x, 20, 1e-3f);
    EXPECT_NEAR(local.y, 10, 1e-3f);
    Vec3 world;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, {600, 1200}, nullptr, world));
    // World space is screen pixels, so the point comes back unchanged whatever the canvas scale.
    EXPECT_NEAR(world.x, 600, 1e-3f);
    EXPECT_NEAR(world.y, 1200, 1e-3f);
    const auto centre = FindUiObjectScreenCenter(rt->gameObject());
    ASSERT_TRUE(centre.has_value());
    // From the pivot at the lower-left corner, the centre is half of 200x100 away, times 1.5:
    // (150, 75) pixels.
    EXPECT_NEAR(centre->x, 540 + 15 + 150, 1e-3f);
    EXPECT_NEAR(centre->y, 1170 + 30 + 75, 1e-3f);

    // Nothing to map: no rect, an inactive object, a collapsed node, a NaN point.
    EXPECT_FALSE(FindUiObjectScreenCenter(nullptr));
    EXPECT_FALSE(FindUiObjectScreenCenter(GameObject::Create("plain")));
    rt->transform()->SetLocalScale(0);
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {600, 1200}, nullptr, local));
    // The scale is put back first, so that NaN is the only reason left for the next call to fail.
    rt->transform()->SetLocalScale(1);
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {NAN, 1200}, nullptr, local));
    rt->gameObject()->SetActive(false);
    EXPECT_FALSE(FindUiObjectScreenCenter(rt->gameObject()));
}
