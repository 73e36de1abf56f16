/*
 * Creates UI nodes and puts the basic components on them; every builder that makes a child starts
 * from Node. Pictures are made transparent to touches, and Pressable turns touches back on for the
 * node that becomes a button, so decoration on top does not block it. PopupRoot and PanelPopupLook
 * belong together: the first makes the canvas group and the "panel" child that the second's fade
 * and scale look for.
 */
#include "app/templates/UiBasics.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace app::ui {

RectTransform* Node(RectTransform* parent, const std::string& name, Vec2 size, Vec2 pos, Vec2 anchor) {
    RectTransform* r = RectTransform::Create(name, parent);
    // With both anchors at one point, sizeDelta is the node's real size and not a difference from
    // the parent's.
    r->SetAnchors(anchor, anchor);
    r->sizeDelta = size;
    r->SetAnchoredPosition(pos);
    return r;
}

engine::Text* Label(RectTransform* parent, const std::string& name, const std::string& text, int size,
                    Color color, Vec2 pos, Vec2 box, engine::Text::Anchor align) {
    RectTransform* r = Node(parent, name, box, pos);
    auto* t = r->gameObject()->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    // Text wider than its box runs past the edge, so the box serves mainly to align it.
    t->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    return t;
}

engine::UiImage* Image(RectTransform* parent, const std::string& name, const engine::SpriteRef& sprite,
                       Vec2 size, Vec2 pos, Color tint) {
    RectTransform* r = Node(parent, name, size, pos);
    auto* img = r->gameObject()->AddComponent<engine::UiImage>();
    img->sprite = sprite;
    img->color = tint;
    img->raycastTarget = false;
    return img;
}

engine::UiImage* Flat(RectTransform* parent, const std::string& name, Color color, Vec2 size, Vec2 pos,
                      float radius) {
    RectTransform* r = Node(parent, name, size, pos);
    auto* img = r->gameObject()->AddComponent<engine::UiImage>();
    img->color = color;
    img->cornerRadius = radius;
    img->raycastTarget = false;
    return img;
}

engine::UiImage* Sliced(RectTransform* parent, const std::string& name, const engine::SpriteRef& sprite,
                        Vec2 size, float border) {
    engine::UiImage* img = Image(parent, name, sprite, size);
    img->type = engine::UiImage::Type::Sliced;
    img->border = {border, border, border, border};
    return img;
}

engine::UiImage* ButtonFace(RectTransform* parent, const std::string& name, const engine::SpriteRef& face,
                            Vec2 size, Vec2 pos) {
    engine::UiImage* bg = Image(parent, name, face, size, pos);
    if (face) {
        // A 100 pixel high sprite gets borders of 46, leaving a strip of 8 to stretch. On a node
        // 50 high the multiplier is 2, which ties the borders to the node's height; that height
        // must not be 0. Without a face the picture stays unsliced.
        const float border = face->PixelSize().y * 0.46f;
        bg->type = engine::UiImage::Type::Sliced;
        bg->border = {border, border, border, border};
        bg->pixelsPerUnitMultiplier = face->PixelSize().y / size.y;
    }
    return bg;
}

RectTransform* PopupRoot(engine::GameObject& root, Color backdrop, Vec2 size, Vec2 pos) {
    RectTransform* rootRect = RectTransform::Of(&root);
    rootRect->Stretch();
    root.AddComponent<engine::CanvasGroup>();
    root.AddComponent<engine::UiImage>()->color = backdrop;
    // The name must match the scalePath in PanelPopupLook.
    return Node(rootRect, "panel", size, pos);
}

engine::Button* Pressable(RectTransform* node, std::function<void()> onClick, float pressedScale) {
    // Only a picture already on the node is switched on, so add it before calling this.
    if (auto* g = node->gameObject()->GetComponent<engine::UiImage>()) g->raycastTarget = true;
    auto* button = node->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::Scale;
    button->pressedScale = pressedScale;
    // An empty function is left out because calling one would throw.
    if (onClick) button->onClick.Add(std::move(onClick), button);
    return button;
}

engine::OpenCloseLook PanelPopupLook(float openSeconds, float openFromScale) {
    engine::OpenCloseLook look;
    look.openSeconds = openSeconds;
    look.closeSeconds = 0.18f;
    look.openFromScale = openFromScale;
    look.closeToScale = 0.85f;
    look.scalePath = "panel";
    // Captures nothing and finds the group on the object it is given, so one look can serve many
    // popups.
    look.fade = [](engine::GameObject& obj, float a) {
        if (auto* g = obj.GetComponent<engine::CanvasGroup>()) g->alpha = a;
    };
    return look;
}

engine::ClipTrack& GraphicAlpha(engine::AnimationClip& clip, const std::string& path) {
    return clip.Track(path, [](engine::GameObject& obj, float a) {
        if (auto* g = obj.GetComponent<engine::Graphic>()) g->color.a = a;
    });
}

}  // namespace app::ui
