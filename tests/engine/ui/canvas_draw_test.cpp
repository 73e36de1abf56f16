/*
 * Checks what the UI sends to the renderer: which commands are emitted, in what order, and with
 * what rectangle, alpha and clip. Tests build a small tree under a canvas, collect its draw list
 * and compare it, and a few also render the list and read pixels. Node rectangles are measured
 * from the bottom left, while draw commands and pixels count y from the top of a 1280-high screen,
 * hence the subtractions from 1280. Canvas order is checked through the event system too, since
 * presses must agree with the picture.
 */
#include <cmath>
#include <variant>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

struct CanvasDrawTest : uitest::UiTest {
    // A flat-colour image; its red channel tags it in the draw list.
    UiImage* Box(const char* name, RectTransform* parent, Rect r, float tag) {
        auto* img = Node(name, parent, r)->gameObject()->AddComponent<UiImage>();
        img->color = {tag, 0, 0, 1};
        return img;
    }
    // Red channels of the rectangle commands in list order, which is back to front. Other kinds of
    // command are skipped, so text does not show up here.
    static std::vector<float> Tags(const DrawList& list) {
        std::vector<float> out;
        for (const DrawCmd& c : list)
            if (auto* r = std::get_if<RectCmd>(&c)) out.push_back(r->color.r);
        return out;
    }
};

}  // namespace

TEST_F(CanvasDrawTest, SubtreeDrawsInSiblingOrderSkippingInactiveAndDisabled) {
    RectTransform* root = MakeCanvas()->rectTransform();
    UiImage* back = Box("back", root, {0, 0, 300, 300}, 0.1f);
    UiImage* a = Box("a", back->rectTransform(), {10, 10, 50, 50}, 0.2f);
    Box("a1", a->rectTransform(), {1, 1, 5, 5}, 0.3f);
    UiImage* b = Box("b", back->rectTransform(), {100, 10, 50, 50}, 0.4f);
    // Depth first: a parent, then each child with its whole subtree, so a1 comes before its
    // parent's sibling b.
    EXPECT_EQ(Tags(DrawAll()), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));

    b->transform()->SetAsFirstSibling();
    // Moving b to the front of the sibling list puts it beneath a, yet still above their parent.
    EXPECT_EQ(Tags(DrawAll()), (std::vector<float>{0.1f, 0.4f, 0.2f, 0.3f}));

    a->gameObject()->SetActive(false);  // takes its child with it
    b->SetEnabled(false);               // only the graphic; its children would still draw
    EXPECT_EQ(Tags(DrawAll()), (std::vector<float>{0.1f}));

    // Positions: y flips to the draw list's top-left origin.
    a->gameObject()->SetActive(true);
    // Index 1 is a, because back comes first and b is still disabled. It spans y 10 to 60 from the
    // bottom, so its top edge is at 1280 - 60 = 1220 in the list.
    const DrawList list = DrawAll();
    const RectCmd& cmd = std::get<RectCmd>(list[1]);
    EXPECT_EQ(cmd.rect, (Rect{10, 1280 - 60, 50, 50}));
}

TEST_F(CanvasDrawTest, CanvasesStackByModeCameraDepthSortingOrderAndRegistration) {
    GameObject* camObj = GameObject::Create("Main Camera");
    auto* cam = camObj->AddComponent<Camera>();
    UiCanvas* low = MakeCanvas("low", 0);
    UiCanvas* high = MakeCanvas("high", 5);
    UiCanvas* later = MakeCanvas("later", 0);
    UiCanvas* world = MakeCanvas("world", 100);
    world->renderMode = UiCanvas::RenderMode::ScreenSpaceCamera;
    world->worldCamera = cam;
    EXPECT_EQ(world->LayerCamera(), cam);
    EXPECT_EQ(low->LayerCamera(), nullptr);

    auto& es = EventSystem::Current();
    // Sorting order 5 wins first. The tie at 0 goes to the canvas registered last. The camera
    // canvas comes last despite its order of 100, because overlays lie above it whatever their
    // order.
    EXPECT_EQ(es.CanvasesTopmostFirst(), (std::vector<UiCanvas*>{high, later, low, world}));

    // The same picture for presses: overlapping full-screen targets, the top canvas takes it.
    for (UiCanvas* c : {low, high, later, world}) {
        RectTransform* rt = RectTransform::Create("hit", c->rectTransform());
        rt->Stretch();
        rt->gameObject()->AddComponent<UiImage>();
    }
    EXPECT_EQ(es.Raycast({10, 10})->canvas.get(), high);
    // Disabling a canvas takes it out of the running, and the press goes to the next one down.
    high->SetEnabled(false);
    EXPECT_EQ(es.Raycast({10, 10})->canvas.get(), later);

    // Without an active camera a camera canvas draws as an overlay.
    camObj->SetActive(false);
    EXPECT_EQ(world->LayerCamera(), nullptr);
    // Now that it counts as an overlay, its sorting order of 100 is compared with the others and
    // puts it on top.
    EXPECT_EQ(es.CanvasesTopmostFirst().front(), world);

    // A canvas nested in another tree is part of it, not a layer of its own.
    UiCanvas* nested =
        RectTransform::Create("nested", low->rectTransform())->gameObject()->AddComponent<UiCanvas>();
    EXPECT_FALSE(nested->LayerVisible());
    EXPECT_TRUE(low->LayerVisible());
}

TEST_F(CanvasDrawTest, CanvasGroupsMultiplyAlphaAndCanIgnoreTheirParents) {
    RectTransform* root = MakeCanvas()->rectTransform();
    RectTransform* panel = Node("panel", root, {0, 0, 400, 400});
    auto* outer = panel->gameObject()->AddComponent<CanvasGroup>();
    UiImage* img = Box("img", panel, {0, 0, 100, 100}, 1);
    img->color.a = 0.8f;
    RectTransform* inner = Node("inner", panel, {200, 0, 100, 100});
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    UiImage* innerImg = Box("innerImg", inner, {0, 0, 10, 10}, 0.5f);

    auto alphas = [&] {
        std::vector<float> out;
        // Rounded to three decimals so that products such as 0.8 * 0.5 can be compared with
        // literals exactly.
        for (const DrawCmd& c : DrawAll())
            if (auto* r = std::get_if<RectCmd>(&c)) out.push_back(std::round(r->color.a * 1000) / 1000);
        return out;
    };
    outer->alpha = 0.5f;
    innerGroup->alpha = 0.5f;
    // The image gives 0.8 * 0.5 = 0.4, and the inner one 1 * 0.5 * 0.5 = 0.25, as it lies under
    // both groups.
    EXPECT_EQ(alphas(), (std::vector<float>{0.4f, 0.25f}));
    innerGroup->ignoreParentGroups = true;
    // Ignoring its parents leaves the inner image with its own group only: 1 * 0.5.
    EXPECT_EQ(alphas(), (std::vector<float>{0.4f, 0.5f}));
    innerGroup->ignoreParentGroups = false;
    outer->alpha = 0;
    // Fully transparent graphics are dropped from the list, not emitted with zero alpha.
    EXPECT_TRUE(alphas().empty());
    outer->alpha = NAN;
    // A NaN alpha counts as invisible; passed on, it would spoil each product below it.
    EXPECT_TRUE(alphas().empty());
    // The pixels agree: a half-alpha white image over black is mid grey.
    outer->alpha = 1;
    innerGroup->SetEnabled(false);
    img->color = {1, 1, 1, 0.5f};
    // Hides the second image so that the list holds only the one being measured.
    innerImg->gameObject()->SetActive(false);
    const Image frame = Render(DrawAll());
    // The pixel lies 50 units above the bottom, in the middle of the image. Half of 255 is 127.5,
    // and the tolerance covers rounding either way.
    EXPECT_NEAR(frame.GetPixel(50, 1280 - 50).r, 128, 2);
}

TEST_F(CanvasDrawTest, RectMaskClipsItsChildren) {
    RectTransform* root = MakeCanvas()->rectTransform();
    RectTransform* view = Node("view", root, {100, 100, 200, 200});
    view->gameObject()->AddComponent<RectMask>();
    // Relative to the view at 100, this spans x 50 to 350 and y 150 to 250 on the canvas, while
    // the view covers 100 to 300 on both axes.
    UiImage* inside = Box("inside", view, {-50, 50, 300, 100}, 1);  // sticks out both sides
    inside->color = Color::White();
    Box("far", view, {500, 500, 10, 10}, 0.5f);  // wholly outside: not even emitted
    const DrawList list = DrawAll();
    ASSERT_EQ(list.size(), 1u);
    const RectCmd& cmd = std::get<RectCmd>(list[0]);
    ASSERT_TRUE(cmd.clip.has_value());
    // The command carries the mask's rectangle, not its overlap with the image. The view's top
    // edge at 300 becomes 1280 - 300 = 980.
    EXPECT_EQ(*cmd.clip, (RectI{100, 1280 - 300, 200, 200}));
    const Image frame = Render(list);
    // 200 units above the bottom, halfway up the image, so only x decides the three samples: 60
    // and 320 are on the image but outside the view, 150 is inside both.
    const int y = 1280 - 200;
    EXPECT_EQ(frame.GetPixel(60, y).r, 0);  // cut off
    EXPECT_EQ(frame.GetPixel(150, y).r, 255);
    EXPECT_EQ(frame.GetPixel(320, y).r, 0);
}

TEST_F(CanvasDrawTest, NonsenseSizesAndMissingAssetsDrawNothingOrFallBack) {
    RectTransform* root = MakeCanvas()->rectTransform();
    UiImage* img = Box("img", root, {0, 0, 100, 100}, 1);
    // From here on each element has one or more unusable values: NaN layout, negative width, NaN
    // fill, negative font size, NaN text bounds.
    img->rectTransform()->sizeDelta = {NAN, 100};
    img->rectTransform()->anchorMin = {NAN, 0};
    Box("neg", root, {0, 0, -100, 50}, 1);
    auto* missing = Box("missing", root, {0, 0, 30, 30}, 0.5f);
    missing->sprite = std::make_shared<Sprite>();  // a sprite whose image never loaded: flat colour
    auto* nanFill = Box("nanFill", root, {0, 0, 30, 30}, 0.25f);
    nanFill->type = UiImage::Type::Filled;
    nanFill->fillMethod = UiImage::FillMethod::Radial360;
    nanFill->fillAmount = NAN;
    auto* label = RectTransform::Create("label", root)->gameObject()->AddComponent<Text>();
    label->fontSize = -5;
    label->text = "x";
    auto* empty = RectTransform::Create("empty", root)->gameObject()->AddComponent<Text>();
    empty->rectTransform()->sizeDelta = {NAN, NAN};
    empty->bestFit = true;
    empty->text = "y";
    img->transform()->SetLocalPosition({NAN, 0, 0});
    DrawList list = DrawAll();
    // The list has to be renderable as well; the resulting image is not examined.
    Render(list);
    // Only the image with the empty sprite yields a rectangle. The NaN, negative and NaN-filled
    // ones contribute none.
    EXPECT_EQ(Tags(list), (std::vector<float>{0.5f}));
    // A NaN position written from outside is repaired rather than kept.
    EXPECT_TRUE(std::isfinite(img->transform()->localPosition().x));

    // Empty and NaN screen sizes have no expected output. Layout, drawing and the raycast just
    // have to run to the end.
    engine.SetScreenSize({0, 0});
    list = DrawAll();
    engine.SetScreenSize({NAN, NAN});
    list = DrawAll();
    EventSystem::Current().Raycast({1, 1});
}
