/*
 * Builds the common pieces of a popup in code: a dimmed full-size root, a centred panel with a
 * title, and captioned buttons. The helpers share one pattern: create a RectTransform under the
 * given parent, size and place it, then add components to its game object. Frame comes first,
 * because the panel it returns is the parent for the popup's contents. The open and close
 * animation lives in one controller that the popups' animators share.
 */
#include "app/templates/PopupTemplates.h"

#include "app/art/GameArt.h"
#include "app/templates/UiBasics.h"
#include "engine/scene/Animator.h"
#include "engine/scene/OpenCloseController.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace app {
namespace {
using engine::RectTransform;
using engine::Vec2;

// Layout numbers, in 720 x 1280 canvas units.
constexpr Vec2 kPanelSize{600, 640};
constexpr Vec2 kButtonSize{380, 110};
const engine::Color kBackdrop{0.02f, 0.03f, 0.08f, 0.62f};
const engine::Color kPanel = engine::Color::Rgb8(255, 246, 230);
const engine::Color kTitle = engine::Color::Rgb8(112, 72, 40);
const engine::Color kPrimary = engine::Color::Rgb8(255, 170, 40);

// Open: the panel grows with an overshoot while the whole popup fades in; Close: it shrinks and fades out.
engine::AnimatorControllerRef PopupController() {
    // Built on the first call and kept for the life of the program. It holds no reference to a
    // particular popup, so the same controller can serve each root that Frame sets up.
    static const engine::AnimatorControllerRef controller =
        engine::MakeOpenCloseController(ui::PanelPopupLook(0.28f));
    return controller;
}

[[maybe_unused]] engine::Text* Label(RectTransform* parent, const char* name, const std::string& text,
                                     int size, engine::Color color, Vec2 position, Vec2 boxSize) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->sizeDelta = boxSize;
    r->SetAnchoredPosition(position);
    auto* t = r->gameObject()->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = engine::Text::Anchor::MiddleCenter;
    return t;
}

// The background image and the Button sit on one node, while the caption is a child stretched over
// it. The text therefore stays centred if the button's size is changed later.
[[maybe_unused]] engine::Button* ButtonWithLabel(RectTransform* parent, const char* name,
                                                 const std::string& caption, palette::ButtonColor color,
                                                 Vec2 position) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->sizeDelta = kButtonSize;
    r->SetAnchoredPosition(position);
    auto* bg = r->gameObject()->AddComponent<engine::UiImage>();
    bg->sprite = GameArt::Get().Button(color);
    auto* button = r->gameObject()->AddComponent<engine::Button>();
    RectTransform* l = RectTransform::Create("Label", r);
    l->Stretch();
    auto* t = l->gameObject()->AddComponent<engine::Text>();
    t->text = caption;
    t->fontSize = 44;
    t->alignment = engine::Text::Anchor::MiddleCenter;
    t->color = engine::Color::White();
    return button;
}

// The frame every popup shares; returns the panel to fill.
[[maybe_unused]] RectTransform* Frame(engine::GameObject& root, const char* title) {
    RectTransform* rootRect = RectTransform::Of(&root);
    rootRect->Stretch();
    // The fade acts on the popup as a whole, so the group goes on the root, above both the
    // backdrop and the panel.
    root.AddComponent<engine::CanvasGroup>();
    auto* backdrop = root.AddComponent<engine::UiImage>();
    backdrop->color = kBackdrop;  // also catches touches meant for the board behind
    RectTransform* panel = RectTransform::Create("panel", rootRect);
    panel->sizeDelta = kPanelSize;
    auto* bg = panel->gameObject()->AddComponent<engine::UiImage>();
    bg->color = kPanel;
    bg->cornerRadius = 48;
    // The title's centre is at 640 * 0.5 - 80 = 240, so its 80-high box ends 40 units below the
    // panel's top edge at 320. Its width of 540 leaves 30 units free on each side.
    Label(panel, "title", title, 56, kTitle, {0, kPanelSize.y * 0.5f - 80}, {kPanelSize.x - 60, 80});
    root.AddComponent<engine::Animator>()->controller = PopupController();
    return panel;
}

}  // namespace

void RegisterPopupTemplates(TarnFramework::ResManager& /*registry*/) {}

}  // namespace app
