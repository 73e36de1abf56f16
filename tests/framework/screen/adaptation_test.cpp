/*
 * Checks how cameras, sprites, canvases and panels fit themselves to the screen. The screen size
 * is set before the components are created, and results are read after activation or after a step,
 * since AdaptationManager measures the screen during a frame and then calls OnScreenResize on the
 * registered components. The expected values rest on a design area of 7.2 x 12.8 world units, the
 * shape of a 720 x 1280 screen.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/Camera.h"
#include "framework/screen/AdaptationManager.h"
#include "framework/screen/SpriteAdapter.h"

using namespace engine;
using namespace TarnFramework;

namespace {
class Counter : public AdaptationBase {
  public:
    int refreshes = 0;
    void OnScreenResize() override { ++refreshes; }
};
}  // namespace

TEST(AdaptationTest, CameraKeepsTheDesignAreaVisible) {
    struct Case {
        float w, h, size;
    };
    // The size is half the view height: at least 6.4 for the 12.8 height, and more if the width
    // needs it. At 1080 x 2340 the aspect is 0.4615, and 3.6 / 0.4615 = 7.8; at 1536 x 2048 the
    // width needs only 4.8, so the height decides.
    for (const Case c : {Case{1080, 2340, 7.8f}, Case{1536, 2048, 6.4f}, Case{720, 1280, 6.4f}}) {
        Engine engine;
        engine.SetScreenSize({c.w, c.h});
        GameObject* cam = GameObject::Create("Main Camera");
        auto* camera = cam->AddComponent<Camera>();
        cam->AddComponent<AdaptationCamera2D>();
        engine.Step(0.016f);
        EXPECT_NEAR(camera->orthographicSize, c.size, 0.01f) << c.w << "x" << c.h;
        // The whole 7.2-wide design area fits.
        EXPECT_GE(camera->viewWidth(), 7.2f - 1e-3f);
        EXPECT_GE(camera->viewHeight(), 12.8f - 1e-3f);
    }
}

TEST(AdaptationTest, OneRefreshPerScreenChangeAndNoneAfterDestruction) {
    Engine engine;
    engine.SetScreenSize({720, 1280});
    auto* counter = GameObject::Create("c")->AddComponent<Counter>();
    EXPECT_EQ(counter->refreshes, 1);  // on creation
    engine.Step(0.016f);               // first frame: the manager measures the screen
    EXPECT_EQ(counter->refreshes, 2);
    engine.Step(0.016f);
    EXPECT_EQ(counter->refreshes, 2);
    engine.SetScreenSize({1280, 720});
    engine.Step(0.016f);
    // A second frame at the same size must not add a refresh.
    engine.Step(0.016f);
    EXPECT_EQ(counter->refreshes, 3);
    EXPECT_NEAR(AdaptationManager::Instance()->actualRatio, 1280.0f / 720.0f, 1e-5);
    Counter* other = GameObject::Create("d")->AddComponent<Counter>();
    GameObject::Destroy(counter->gameObject());
    // The destruction goes through before the next screen change; a receiver left on the list
    // would then be called after its end.
    engine.Step(0.016f);
    engine.SetScreenSize({800, 600});
    engine.Step(0.016f);
    // One refresh on its creation and one for 800 x 600.
    EXPECT_EQ(other->refreshes, 2);
}

TEST(SpriteAdapterTest, FullCoversTheViewShowAllShowsTheWholeSprite) {
    struct Case {
        EFillModel model;
        bool byHeight;
    };
    // The view is 4.5 x 10 and the sprite 10.24 x 20.48. Full matches the height, which makes the
    // width 5 and covers 4.5. ShowAll matches the width, which makes the height 9 and fits inside
    // 10.
    for (const Case c : {Case{EFillModel::Full, true}, Case{EFillModel::ShowAll, false}}) {
        Engine engine;
        engine.SetScreenSize({450, 1000});  // aspect 0.45
        GameObject* camObj = GameObject::Create("Main Camera");
        // Inactive until the camera size and the member list are set, because the sprite is scaled
        // on activation: its scale is read below with no frame in between.
        camObj->SetActive(false);
        auto* cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 5;
        GameObject* bg = GameObject::Create("bg");
        auto* sr = bg->AddComponent<SpriteRenderer>();
        auto sprite = std::make_shared<Sprite>();
        sprite->image = Image::Make(1024, 2048);
        sprite->pixelsPerUnit = 100;  // 10.24 x 20.48 world units
        sr->sprite = sprite;
        auto* adapter = camObj->AddComponent<SpriteAdapter>();
        adapter->Members.push_back({sr, c.model});
        camObj->SetActive(true);
        const Vec3 s = bg->transform()->localScale();
        if (c.byHeight)
            EXPECT_NEAR(20.48f * s.y, 10.0f, 1e-3f);
        else
            EXPECT_NEAR(10.24f * s.x, 4.5f, 1e-3f);
        adapter->UpdateAll();  // the same view leaves the size as it is
        EXPECT_NEAR(bg->transform()->localScale().x, s.x, 1e-5f);
    }
}

#include "engine/ui/RectTransform.h"

TEST(AdaptationTest, CanvasMatchesWidthOnNarrowScreensAndHeightOnWideOnes) {
    struct Case {
        float w, h, match;
    };
    // The design aspect is 720 / 1280 = 0.5625. A screen at 0.46 is narrower and matches the width
    // (0); one at 0.75 is wider and matches the height (1).
    for (const Case c : {Case{1080, 2340, 0}, Case{1536, 2048, 1}}) {
        Engine engine;
        engine.SetScreenSize({c.w, c.h});
        GameObject* obj = RectTransform::Create("Canvas")->gameObject();
        // Both components are in place before either becomes active.
        obj->SetActive(false);
        auto* scaler = obj->AddComponent<CanvasScaler>();
        obj->AddComponent<AdaptationCanvas>();
        obj->SetActive(true);
        engine.Step(0.016f);
        EXPECT_EQ(scaler->screenMatchMode, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
        EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.w << "x" << c.h;
    }
}

TEST(AdaptationTest, SafeAreaSetsTheAnchorsToTheSafeRectangle) {
    Engine engine;
    engine.SetScreenSize({1000, 2000});
    // Given as x, y, width, height in pixels. The anchors are fractions of the screen: 100 / 2000
    // = 0.05 at the bottom and (100 + 1800) / 2000 = 0.95 at the top.
    engine.SetSafeArea({0, 100, 1000, 1800});
    GameObject* obj = RectTransform::Create("panel")->gameObject();
    obj->SetActive(false);
    obj->AddComponent<SafeArea>();
    obj->SetActive(true);
    auto* rect = RectTransform::Of(obj);
    EXPECT_FLOAT_EQ(rect->anchorMin.y, 0.05f);
    EXPECT_FLOAT_EQ(rect->anchorMax.y, 0.95f);
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 1.0f);

    // Held sideways, the notch is at a side.
    engine.SetScreenSize({2000, 1000});
    engine.SetSafeArea({100, 0, 1800, 1000});
    // A new panel reads the new screen as it wakes up, so no frame is needed to pass the change
    // on.
    GameObject* side = RectTransform::Create("side")->gameObject();
    side->SetActive(false);
    side->AddComponent<SafeArea>();
    side->SetActive(true);
    auto* sideRect = RectTransform::Of(side);
    EXPECT_FLOAT_EQ(sideRect->anchorMin.x, 0.05f);
    EXPECT_FLOAT_EQ(sideRect->anchorMax.x, 0.95f);
    EXPECT_FLOAT_EQ(sideRect->anchorMin.y, 0.0f);
    EXPECT_FLOAT_EQ(sideRect->anchorMax.y, 1.0f);
}
