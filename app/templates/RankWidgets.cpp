/*
 * Assembles the shared pieces of the leaderboard screens from nodes, images, labels and selectable
 * components. PopupFrame comes first in a popup, since it returns the panel that the buttons, tabs
 * and labels are then parented to. The button and tab builders return the component they add, so a
 * caller can keep it or wire it further. The clip builders only make looping animation data; a
 * caller has to attach it to a node's animation component.
 */
#include "app/templates/RankWidgets.h"

#include "app/art/GameArt.h"
#include "app/art/RankArt.h"
#include "engine/render/Icons.h"
#include "engine/scene/Animator.h"
#include "engine/scene/OpenCloseController.h"

namespace app::rank_ui {
namespace {

// The panel grows in with an overshoot while the popup fades in, and shrinks away as it fades out.
engine::AnimatorControllerRef PopupController() {
    // Made on first use and then shared by the Animator of every popup that PopupFrame builds.
    static const engine::AnimatorControllerRef controller =
        engine::MakeOpenCloseController(ui::PanelPopupLook(0.28f));
    return controller;
}

const Color kBackdrop{0.02f, 0.03f, 0.08f, 0.66f};

}  // namespace

// The face, the Button and the caption hang on one node, so the scale transition shrinks the
// caption together with the face.
engine::Button* CaptionButton(RectTransform* parent, const std::string& name, const std::string& caption,
                              const engine::SpriteRef& face, Vec2 size, Vec2 pos,
                              std::function<void()> onClick, int fontSize) {
    RectTransform* r = Node(parent, name, size, pos);
    auto* bg = r->gameObject()->AddComponent<engine::UiImage>();
    bg->sprite = face;
    auto* button = r->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::Scale;
    engine::Text* t = Label(r, "Label", caption, fontSize, Color::White(), {0, 2}, size);
    t->outline = engine::TextOutline{Color(0.3f, 0.12f, 0.0f, 0.35f), 2};
    // An empty function is accepted and leaves the button without a listener; calling an empty
    // std::function would throw.
    if (onClick) button->onClick.Add(std::move(onClick), button);
    return button;
}

engine::Button* CloseButton(RectTransform* panel, std::function<void()> onClick) {
    // sizeDelta is the panel's real size only while its anchors coincide. For a 600 x 860 panel
    // the button's centre is {270, 400}, and its half size of 38 carries it 8 units past both
    // edges of the corner.
    const Vec2 half = panel->sizeDelta * 0.5f;
    RectTransform* r = Node(panel, "btnClose", {76, 76}, {half.x - 30, half.y - 30});
    auto* bg = r->gameObject()->AddComponent<engine::UiImage>();
    bg->sprite = GameArt::Get().Button(palette::ButtonColor::Red);
    auto* button = r->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::Scale;
    Image(r, "icon", GameArt::Get().IconSprite(engine::Icon::Close), {40, 40});
    if (onClick) button->onClick.Add(std::move(onClick), button);
    return button;
}

engine::Toggle* Tab(RectTransform* parent, const std::string& name, const std::string& caption, Vec2 size,
                    Vec2 pos) {
    RectTransform* r = Node(parent, name, size, pos);
    auto* off = r->gameObject()->AddComponent<engine::UiImage>();
    off->sprite = RankArt::Get().tabOff;
    off->type = engine::UiImage::Type::Sliced;
    const float b = RankArt::kTabBorder;
    // The sliced border keeps the corners undistorted at any tab size; both faces use the same
    // value, so their outlines coincide.
    off->border = {b, b, b, b};
    engine::UiImage* on = Image(r, "on", RankArt::Get().tabOn, size);
    on->type = engine::UiImage::Type::Sliced;
    on->border = {b, b, b, b};
    auto* toggle = r->gameObject()->AddComponent<engine::Toggle>();
    // Only the lit face is switched by the toggle. The muted face beneath stays and shows through
    // when the tab is off.
    toggle->graphic = on;
    toggle->targetGraphic = off;
    engine::Text* t = Label(r, "Label", caption, 34, Color::White(), {0, 2}, size);
    t->outline = engine::TextOutline{Color(0.2f, 0.1f, 0.4f, 0.45f), 2};
    return toggle;
}

RectTransform* PopupFrame(engine::GameObject& root, const std::string& title, Vec2 panelSize, float panelY) {
    RectTransform* panel = ui::PopupRoot(root, kBackdrop, panelSize, {0, panelY});
    auto* face = panel->gameObject()->AddComponent<engine::UiImage>();
    face->color = kFace;
    face->cornerRadius = 44;
    ui::Sliced(panel, "rim", GameArt::Get().popupFrame, panelSize, GameArt::kPopupFrameBorder);
    // Measured from the panel's top: at a height of 860 the centre is 430 - 60 = 370, so the band
    // covers 320 to 420 and leaves a 10 unit rim above and at each side.
    RectTransform* header = Node(panel, "header", {panelSize.x - 20, 100}, {0, panelSize.y * 0.5f - 60});
    header->gameObject()->AddComponent<engine::UiImage>()->color = kHeader;
    header->gameObject()->GetComponent<engine::UiImage>()->cornerRadius = 36;
    header->gameObject()->GetComponent<engine::UiImage>()->raycastTarget = false;
    engine::Text* t = Label(header, "title", title, 50, Color::White(), {0, 0}, {panelSize.x - 200, 90});
    t->outline = engine::TextOutline{Color(0.15f, 0.08f, 0.4f, 0.5f), 3};
    // The animator sits on the root and not on the panel, so that it can fade the whole popup as
    // well as scale the panel.
    root.AddComponent<engine::Animator>()->controller = PopupController();
    return panel;
}

// Scale leaves 1, peaks at half time and returns to 1, so the loop has no jump. PulseClip(0.8,
// 1.1) reaches 1.1 after 0.4 seconds.
std::shared_ptr<const engine::AnimationClip> PulseClip(float seconds, float scale) {
    auto c = std::make_shared<engine::AnimationClip>();
    c->duration = seconds;
    c->loop = true;
    c->Track("", engine::ClipChannel::Scale)
        .Key(0, 1, engine::Ease::InOutSine)
        .Key(0.5f, scale, engine::Ease::InOutSine)
        .Key(1, 1);
    return c;
}

// The keys are positions and not offsets, so y must be the node's own resting height. BobClip(1,
// 100, 12) moves it from 100 to 112 and back within a second.
std::shared_ptr<const engine::AnimationClip> BobClip(float seconds, float y, float height) {
    auto c = std::make_shared<engine::AnimationClip>();
    c->duration = seconds;
    c->loop = true;
    c->Track("", engine::ClipChannel::PositionY)
        .Key(0, y, engine::Ease::InOutSine)
        .Key(0.5f, y + height, engine::Ease::InOutSine)
        .Key(1, y);
    return c;
}

}  // namespace app::rank_ui
