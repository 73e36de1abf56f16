#include "app/scenes/Scenes.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCanvas.h"
#include "framework/screen/AdaptationManager.h"
#include "game/screens/UIPublicManager.h"

namespace app {

void BuildEffectsLayer() {
    engine::RectTransform* root = engine::RectTransform::Create("EffectsLayer");
    // An overlay canvas: drawn after every camera, so above the popups' layer; it takes no touches.
    auto* canvas = root->gameObject()->AddComponent<engine::UiCanvas>();
    canvas->sortingOrder = 20;
    root->gameObject()->AddComponent<engine::CanvasScaler>();
    root->gameObject()->AddComponent<TarnFramework::AdaptationCanvas>();
    engine::RectTransform* manager = engine::RectTransform::Create("UIPublicManager", root);
    manager->Stretch();
    manager->gameObject()->AddComponent<Game::UIPublicManager>();
}

}  // namespace app
