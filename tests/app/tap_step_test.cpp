// The tap step presses UI objects by name through the real input path; "NAME#K" picks the K-th of several
// in the order the player sees them, whatever their order in the scene.
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "tests/game/support/GameFixture.h"

namespace {

class TapStepTest : public GameFixture {};

TEST_F(TapStepTest, PressesTheKthOfSeveralInDisplayOrder) {
    Launch();
    engine::RectTransform* root = engine::RectTransform::Create("TestCanvas");
    root->gameObject()->AddComponent<engine::UiCanvas>()->sortingOrder = 50;
    root->gameObject()->AddComponent<engine::CanvasScaler>();
    std::vector<std::string> pressed;
    // Made bottom, top, middle: the scene order is not the screen order.
    for (auto [label, y] : {std::pair{"bottom", -300.0f}, {"top", 300.0f}, {"middle", 0.0f}}) {
        engine::RectTransform* r = engine::RectTransform::Create("row", root);
        r->sizeDelta = {300, 120};
        r->SetAnchoredPosition({0, y});
        r->gameObject()->AddComponent<engine::UiImage>();
        r->gameObject()->AddComponent<engine::Button>()->onClick.Add(
            [&pressed, name = std::string(label)] { pressed.push_back(name); }, r);
    }
    Frames(1);
    auto tap = [&](const char* target) { return app_->automation().RunStep(engine::Json{{"tap", target}}); };
    EXPECT_FALSE(tap("row"));
    EXPECT_FALSE(tap("row#2"));
    EXPECT_FALSE(tap("row#3"));
    EXPECT_FALSE(tap("row#1"));
    EXPECT_EQ(pressed, (std::vector<std::string>{"top", "middle", "bottom", "top"}));
    for (const char* bad : {"row#4", "row#0", "row#x", "nothing"}) {
        const auto error = tap(bad);
        EXPECT_TRUE(error) << bad;
    }
    EXPECT_EQ(pressed.size(), 4u);
}

}  // namespace
