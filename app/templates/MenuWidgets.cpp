/*
 * Supplies the popup frame and the kinds of button the menu popups are built from. PopupFrame
 * prepares the root and returns the panel that the caller fills. The button helpers create a face
 * under a given parent, and all of them finish in Pressable, which attaches the handler, so one
 * press effect serves them all.
 */
#include "app/templates/MenuWidgets.h"

#include <algorithm>

#include "app/art/GameArt.h"
#include "engine/render/Icons.h"
#include "engine/scene/Animator.h"
#include "engine/scene/OpenCloseController.h"

namespace app::menu {
namespace {
const Color kBackdrop{0.02f, 0.03f, 0.1f, 0.66f};
constexpr float kRibbonHeight = 96;
constexpr float kCloseSize = 84;

engine::AnimatorControllerRef PopupController() {
    // Made once, on the first call, and then shared by each popup that PopupFrame builds.
    static const engine::AnimatorControllerRef controller =
        engine::MakeOpenCloseController(ui::PanelPopupLook(0.28f));
    return controller;
}
}  // namespace

engine::Button* Pressable(RectTransform* node, std::function<void()> onClick) {
    // The handler is moved along, so the caller's copy must not be used afterwards.
    return ui::Pressable(node, std::move(onClick), 0.92f);
}

engine::Button* CaptionButton(RectTransform* parent, const std::string& name, const std::string& caption,
                              const engine::SpriteRef& face, Vec2 size, Vec2 pos,
                              std::function<void()> onClick, int fontSize) {
    engine::UiImage* bg = ui::ButtonFace(parent, name, face, size, pos);
    // Raised by 3 from the centre of the face.
    engine::Text* label =
        Label(bg->rectTransform(), "Label", caption, fontSize, Color::White(), {0, 3}, size);
    label->outline = engine::TextOutline{Color(0.25f, 0.1f, 0.02f, 0.5f), 3};
    return Pressable(bg->rectTransform(), std::move(onClick));
}

engine::Button* LinkButton(RectTransform* parent, const std::string& name, const std::string& caption,
                           int size, Color color, Vec2 pos, Vec2 box, std::function<void()> onClick) {
    RectTransform* r = Node(parent, name, box, pos);
    // An invisible face: the whole box takes the press, not only the letters.
    auto* hit = r->gameObject()->AddComponent<engine::UiImage>();
    hit->color = Color::Clear();
    engine::Text* label = Label(r, "Label", caption, size, color, {}, box);
    // The letters let the touch through to the transparent image behind them.
    label->raycastTarget = false;
    return Pressable(r, std::move(onClick));
}

engine::Button* CloseButton(RectTransform* panel, std::function<void()> onClick) {
    const palette::BlockHue& red = palette::kButtons[static_cast<int>(palette::ButtonColor::Red)];
    // A white disc with a red one 10 smaller on it, which leaves a white ring 5 wide.
    engine::UiImage* ring =
        Flat(panel, "btnClose", Color::White(), {kCloseSize, kCloseSize}, {-14, -14}, kCloseSize / 2);
    ring->rectTransform()->SetAnchors({1, 1}, {1, 1});
    // Relative to the panel's top right corner once the anchors are set. At -14 with a radius of
    // 42, the button stands out 28 past both edges.
    ring->rectTransform()->SetAnchoredPosition({-14, -14});
    Flat(ring->rectTransform(), "face", red.base, {kCloseSize - 10, kCloseSize - 10}, {},
         (kCloseSize - 10) / 2);
    Image(ring->rectTransform(), "icon", GameArt::Get().IconSprite(engine::Icon::Close),
          {kCloseSize * 0.46f, kCloseSize * 0.46f});
    return Pressable(ring->rectTransform(), std::move(onClick));
}

RectTransform* PopupFrame(engine::GameObject& root, const std::string& title, Vec2 size) {
    // The panel returned here has no face of its own yet, so the image is added to it directly and
    // the children are drawn over it.
    RectTransform* panel = ui::PopupRoot(root, kBackdrop, size);
    auto* face = panel->gameObject()->AddComponent<engine::UiImage>();
    face->color = kFace;
    face->cornerRadius = 44;
    ui::Sliced(panel, "rim", GameArt::Get().popupFrame, size, GameArt::kPopupFrameBorder);
    // Centred on the top edge, half of it above the panel. The width is capped at 380: a panel 600
    // wide gets 380, one 440 wide gets 320.
    engine::UiImage* ribbon =
        Flat(panel, "ribbon", palette::kPopupRim, {std::min(size.x - 120, 380.f), kRibbonHeight},
             {0, size.y / 2}, kRibbonHeight / 2);
    engine::Text* caption =
        Label(ribbon->rectTransform(), "title", title, 46, Color::White(), {0, 2}, {360, kRibbonHeight});
    caption->outline = engine::TextOutline{Color(0.15f, 0.08f, 0.35f, 0.6f), 3};
    // Placed on the root so that the backdrop takes part in opening and closing.
    root.AddComponent<engine::Animator>()->controller = PopupController();
    return panel;
}

}  // namespace app::menu
