/*
 * Records short messages and passes them to the platform's toast, and separately builds an overlay
 * for in-game tips. PopTips does not touch the overlay: Create must run first, and its TipText is
 * then shown through tipText().
 */
#include "framework/ui/GameTips.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/assets/ResManager.h"

namespace TarnFramework {
namespace {
constexpr std::size_t kHistory = 256;
}

void GameTips::PopTips(const std::string& text) {
    GameTips* tips = Instance();
    // With no manager the message is neither recorded nor shown.
    if (!tips) return;
    // At 256 entries the oldest 128 go in one step, leaving 129 after the push. Dropping half at a
    // time avoids shifting the whole list for each new message.
    if (tips->shown_.size() >= kHistory)
        tips->shown_.erase(tips->shown_.begin(), tips->shown_.begin() + kHistory / 2);
    tips->shown_.push_back(text);
    if (showToast) showToast(text);
}

void GameTips::Create() {
    // A second call would otherwise stack another canvas on the first.
    if (_tipText) return;
    engine::RectTransform* canvasRect = engine::RectTransform::Create("TipCanvas", transform());
    auto* canvas = canvasRect->gameObject()->AddComponent<engine::UiCanvas>();
    canvas->renderMode = engine::UiCanvas::RenderMode::ScreenSpaceOverlay;
    // One below the 32767 that UIFps uses for its layer.
    canvas->sortingOrder = 32766;
    auto* scaler = canvasRect->gameObject()->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = {720, 1280};
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    _canvas = canvas;

    engine::RectTransform* tips = engine::RectTransform::Create("Tips", canvasRect);
    auto* bg = tips->gameObject()->AddComponent<engine::UiImage>();
    // The tip background is a registered sprite when the game provides one, else a dark rounded panel.
    if (auto* art = ResManager::Instance()->Load<engine::SpriteAsset>("GUI/bg_tip")) {
        bg->sprite = art->sprite;
        bg->SetNativeSize();
    } else {
        bg->color = {0.08f, 0.08f, 0.12f, 0.82f};
        bg->cornerRadius = 36;
        tips->sizeDelta = {560, 110};
    }
    // Keeps the tip from taking touches meant for what lies beneath it.
    bg->raycastTarget = false;
    engine::RectTransform* labelRect = engine::RectTransform::Create("Label", tips);
    labelRect->Stretch();
    auto* label = labelRect->gameObject()->AddComponent<engine::Text>();
    label->fontSize = 45;
    label->alignment = engine::Text::Anchor::MiddleCenter;
    label->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    label->verticalOverflow = engine::Text::VerticalOverflow::Overflow;
    label->color = engine::Color::White();
    auto* group = tips->gameObject()->AddComponent<engine::CanvasGroup>();
    auto* tip = tips->gameObject()->AddComponent<TipText>();
    tip->label = label;
    tip->group = group;
    // Stays hidden until TipText::Show activates it.
    tips->gameObject()->SetActive(false);
    _tipText = tip;
}

}  // namespace TarnFramework
