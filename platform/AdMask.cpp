/*
 * Lays a full-screen mask over the game, at the request of AdManager or of host messages. Show
 * darkens the screen and stops game time, ShowEmpty uses the same mask unseen and leaves time
 * running, and Hide takes either away. The canvas is built on first use and afterwards just
 * switched on and off. While _holdsTime is set, _timeScale keeps the scale that was in force
 * before the stop.
 */
#include "platform/AdMask.h"

#include <array>

#include "engine/core/StaticReset.h"
#include "engine/core/SystemInfo.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Game {

void AdMask::OnAwake() {
    // The local static registers the hook once, however many masks awake. masking_ is static too
    // and would otherwise carry its value over an engine reset.
    static const bool registered = (engine::OnEngineReset([] { masking_ = false; }), true);
    (void)registered;
}

bool AdMask::ReceiveHostMessage(std::string_view method, const std::string&) {
    if (method == "Show")
        Show();
    else if (method == "ShowEmpty")
        ShowEmpty();
    else if (method == "Hide")
        Hide();
    else
        return false;
    // True means the name was known and handled; an unknown name has returned false above.
    return true;
}

void AdMask::CreateMask() {
    if (_maskCanvas) return;
    engine::RectTransform* canvasRect = engine::RectTransform::Create("Canvas", transform());
    auto* canvas = canvasRect->gameObject()->AddComponent<engine::UiCanvas>();
    canvas->renderMode = engine::UiCanvas::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kSortingOrder;
    canvasRect->gameObject()->AddComponent<engine::CanvasScaler>();
    _maskCanvas = canvas;

    engine::RectTransform* mask = engine::RectTransform::Create("Mask", canvasRect);
    // Anchors at opposite corners with a zero sizeDelta stretch the mask over the whole canvas,
    // whatever its size.
    mask->SetAnchors({0, 0}, {1, 1});
    mask->pivot = {0.5f, 0.5f};
    mask->sizeDelta = {0, 0};
    mask->SetAnchoredPosition({0, 0});
    mask->transform()->SetLocalScale(1);
    auto* image = mask->gameObject()->AddComponent<engine::UiImage>();
    // Black at 78% opacity. The group's alpha multiplies this, so 1 gives the dark mask and 0
    // hides it together with the tip, which is its child.
    image->color = {0, 0, 0, 0.78f};
    auto* group = mask->gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = 1;
    _canvasGroup = group;

    engine::RectTransform* tipRect = engine::RectTransform::Create("Tip", mask);
    auto* tip = tipRect->gameObject()->AddComponent<engine::Text>();
    tip->fontSize = 45;
    tip->alignment = engine::Text::Anchor::MiddleCenter;
    // The tip's rectangle is given no size here, so the text is allowed to run past it rather than
    // wrap or be cut.
    tip->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    tip->verticalOverflow = engine::Text::VerticalOverflow::Overflow;
    tip->color = engine::Color::White();
    // Read once, when the mask is built; a later change of language does not alter the tip.
    const engine::SystemLanguage lang = engine::SystemInfo::Language();
    const bool chinese = lang == engine::SystemLanguage::Chinese ||
                         lang == engine::SystemLanguage::ChineseSimplified ||
                         lang == engine::SystemLanguage::ChineseTraditional;
    tip->text = chinese ? "广告加载中..." : "Ad is loading...";
}

void AdMask::Show() {
    CreateMask();
    // An earlier ShowEmpty may have left the alpha at 0.
    if (_canvasGroup) _canvasGroup->alpha = 1;
    _maskCanvas->gameObject()->SetActive(true);
    // A second Show while time is already held must not take the stopped scale for the one to give back.
    if (!_holdsTime) {
        _timeScale = engine::Time::timeScale();
        _holdsTime = true;
    }
    engine::Time::SetTimeScale(0);
    masking_ = true;
}

void AdMask::ShowEmpty() {
    CreateMask();
    // The canvas is active but nothing of it is seen, and the time scale is not touched.
    if (_canvasGroup) _canvasGroup->alpha = 0;
    _maskCanvas->gameObject()->SetActive(true);
    masking_ = true;
}

void AdMask::Hide() {
    masking_ = false;
    engine::Time::SetTimeScale(_timeScale);
    _holdsTime = false;
    // Hide can come before the mask was ever built, for instance when a video fails to load.
    if (_maskCanvas) _maskCanvas->gameObject()->SetActive(false);
}

}  // namespace Game
