#include "app/art/GameArt.h"
#include "app/scenes/Scenes.h"
#include "engine/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "framework/audio/AudioManager.h"
#include "framework/screen/AdaptationManager.h"

namespace app {
namespace {
using engine::RectTransform;
// Layout in 720 x 1280 canvas units.
constexpr engine::Vec2 kStartSize{400, 130};
constexpr float kTitleY = 260;
constexpr float kStartY = -220;
}  // namespace

void BuildMenuUi() {
    RectTransform* root = RectTransform::Create("MainMenu");
    // Drawn with the scene's camera, so popups come over the menu.
    auto* canvas = root->gameObject()->AddComponent<engine::UiCanvas>();
    canvas->renderMode = engine::UiCanvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = engine::Camera::main();
    root->gameObject()->AddComponent<engine::CanvasScaler>();
    root->gameObject()->AddComponent<TarnFramework::AdaptationCanvas>();

    RectTransform* title = RectTransform::Create("title", root);
    title->sizeDelta = {640, 160};
    title->SetAnchoredPosition({0, kTitleY});
    auto* t = title->gameObject()->AddComponent<engine::Text>();
    t->text = "方块消消乐";
    t->fontSize = 96;
    t->alignment = engine::Text::Anchor::MiddleCenter;
    t->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    t->outline = engine::TextOutline{engine::Color::Rgb8(40, 30, 90, 200), 6};

    RectTransform* start = RectTransform::Create("startButton", root);
    start->sizeDelta = kStartSize;
    start->SetAnchoredPosition({0, kStartY});
    auto* bg = start->gameObject()->AddComponent<engine::UiImage>();
    bg->sprite = GameArt::Get().Button(palette::ButtonColor::Orange);
    auto* button = start->gameObject()->AddComponent<engine::Button>();
    button->onClick.Add(
        [] {
            TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
            engine::Engine::Current().LoadScene(1);  // the game scene
        },
        button);
    RectTransform* label = RectTransform::Create("Label", start);
    label->Stretch();
    auto* l = label->gameObject()->AddComponent<engine::Text>();
    l->text = "开始游戏";
    l->fontSize = 52;
    l->alignment = engine::Text::Anchor::MiddleCenter;
    l->outline = engine::TextOutline{engine::Color::Rgb8(150, 70, 10, 220), 4};
}

}  // namespace app
