/*
 * Dresses the generic ui builders in the looks of the cash-reward popups. Both button builders end
 * in one local Pressable, which gives them the same 0.93 shrink while held. PopupFrame sets up the
 * root with its backdrop and panel, then adds an animator driven by one controller that all these
 * popups share.
 */
#include "app/templates/RewardWidgets.h"

#include "engine/scene/Animator.h"
#include "engine/scene/OpenCloseController.h"

namespace app::reward_ui {
namespace {

const Color kBackdrop{0.02f, 0.02f, 0.06f, 0.66f};

// The static is built on the first call and the same controller is returned from then on. It opens
// in 0.3 s, the panel growing from half size.
engine::AnimatorControllerRef Controller() {
    static const engine::AnimatorControllerRef controller =
        engine::MakeOpenCloseController(ui::PanelPopupLook(0.3f, 0.5f));
    return controller;
}

engine::Button* Pressable(RectTransform* node, std::function<void()> onClick) {
    return ui::Pressable(node, std::move(onClick), 0.93f);
}

}  // namespace

engine::UiImage* Picture(RectTransform* parent, const std::string& name, const engine::SpriteRef& sprite,
                         Vec2 size, Vec2 pos) {
    return ui::Image(parent, name, sprite, size, pos);
}

engine::Button* CaptionButton(RectTransform* parent, const std::string& name, const std::string& caption,
                              const engine::SpriteRef& face, Vec2 size, Vec2 pos, Color captionColor,
                              int fontSize, std::function<void()> onClick) {
    RectTransform* r = Node(parent, name, size, pos);
    auto* image = r->gameObject()->AddComponent<engine::UiImage>();
    image->sprite = face;
    RectTransform* l = RectTransform::Create("Label", r);
    l->Stretch(0, 4, 0, 0);
    auto* t = l->gameObject()->AddComponent<engine::Text>();
    t->text = caption;
    t->fontSize = fontSize;
    t->color = captionColor;
    t->alignment = engine::Text::Anchor::MiddleCenter;
    t->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    return Pressable(r, std::move(onClick));
}

engine::Button* IconButton(RectTransform* parent, const std::string& name, const engine::SpriteRef& icon,
                           float diameter, Vec2 pos, Vec2 anchor, std::function<void()> onClick) {
    RectTransform* r = Node(parent, name, {diameter, diameter}, pos, anchor);
    auto* disc = r->gameObject()->AddComponent<engine::UiImage>();
    disc->color = Color{0, 0, 0, 0.32f};
    // Half the side as radius turns the square into a disc without a sprite: a diameter of 80
    // gives 40.
    disc->cornerRadius = diameter / 2;
    engine::UiImage* glyph = Picture(r, "icon", icon, {diameter * 0.52f, diameter * 0.52f});
    glyph->color = Color{1, 1, 1, 0.92f};
    return Pressable(r, std::move(onClick));
}

RectTransform* PopupFrame(engine::GameObject& root, Vec2 panelSize) {
    // Goes first because it makes what the controller acts on: the canvas group it fades and the
    // child named "panel" it scales.
    RectTransform* panel = ui::PopupRoot(root, kBackdrop, panelSize);
    root.AddComponent<engine::Animator>()->controller = Controller();
    return panel;
}

}  // namespace app::reward_ui
