/*
 * Builds outlined labels, pressable buttons and keyframed clips on top of the plain ui builders.
 * Clip keys are placed at fractions of the clip's length from 0 to 1, so a time in seconds has to
 * be divided by the duration first. Tracks find their node by a path from the clip's owner, where
 * an empty path is the owner itself. BurstTracks both creates the sparkle nodes and writes their
 * tracks into the caller's clip; Burst gives it a clip of its own and a player for it.
 */
#include "app/templates/ScreenWidgets.h"

#include <algorithm>
#include <cmath>

#include "app/art/GameArt.h"
#include "engine/ui/CanvasGroup.h"

namespace app::widgets {

engine::Text* Label(RectTransform* parent, const std::string& name, const std::string& text, int size,
                    Color color, Vec2 pos, Vec2 box, engine::Text::Anchor align) {
    engine::Text* t = ui::Label(parent, name, text, size, color, pos, box, align);
    // The outline grows with the font but never gets thinner than 2: size 46 gives about 3.3,
    // while size 20 would give 1.4 and gets 2.
    t->outline = engine::TextOutline{Color(0.08f, 0.05f, 0.2f, 0.45f), std::max(2.0f, size / 14.0f)};
    return t;
}

engine::Button* MakeButton(RectTransform* node, std::function<void()> onClick) {
    return ui::Pressable(node, std::move(onClick), 0.9f);
}

engine::Button* CaptionButton(RectTransform* parent, const std::string& name, const std::string& caption,
                              const engine::SpriteRef& face, Vec2 size, Vec2 pos,
                              std::function<void()> onClick, const engine::SpriteRef& icon, int fontSize) {
    engine::UiImage* bg = ui::ButtonFace(parent, name, face, size, pos);
    RectTransform* r = bg->rectTransform();
    const float iconSize = size.y * 0.5f;
    // The label's box stays as wide as the button, so its centre moves right to make room for the
    // icon. On a 300 x 100 button the icon is 50 wide, centred at -87, and the caption moves by
    // 30.
    const float shift = icon ? iconSize * 0.6f : 0;
    if (icon)
        Image(r, "icon", icon, {iconSize, iconSize}, {-size.x * 0.5f + iconSize * 0.5f + size.y * 0.38f, 2});
    engine::Text* label = Label(r, "Label", caption, fontSize, Color::White(), {shift, 3}, {size.x, size.y});
    // Replaces the outline Label has just set with a brown one of fixed width.
    label->outline = engine::TextOutline{Color(0.25f, 0.1f, 0.02f, 0.55f), 3};
    return MakeButton(r, std::move(onClick));
}

engine::Button* RoundButton(RectTransform* parent, const std::string& name, const engine::SpriteRef& face,
                            const engine::SpriteRef& icon, float diameter, Vec2 pos, Vec2 anchor,
                            std::function<void()> onClick) {
    RectTransform* r = Node(parent, name, {diameter, diameter}, pos, anchor);
    auto* bg = r->gameObject()->AddComponent<engine::UiImage>();
    bg->sprite = face;
    // Image lets touches through, so a press on the icon still lands on the face behind it.
    if (icon) Image(r, "icon", icon, {diameter * 0.56f, diameter * 0.56f}, {0, 2});
    return MakeButton(r, std::move(onClick));
}

// The group is looked up each time a value is applied; on a node without a CanvasGroup the track
// does nothing.
engine::ClipTrack& GroupAlpha(engine::AnimationClip& clip, const std::string& path) {
    return clip.Track(path, [](engine::GameObject& o, float a) {
        if (auto* g = o.GetComponent<engine::CanvasGroup>()) g->alpha = a;
    });
}

std::shared_ptr<const engine::AnimationClip> PopClip(float seconds, float from, bool fadeOut) {
    auto c = std::make_shared<engine::AnimationClip>();
    c->duration = seconds;
    // The pop takes 0.45 s, turned into a fraction of the clip and capped at 35% so that short
    // clips still have time to hold. A 3 s clip settles at 0.15, with its peak of 1.12 at 0.09; a
    // 1 s clip hits the cap and settles at 0.35.
    const float settle = std::min(0.35f, 0.45f / seconds);
    c->Track("", engine::ClipChannel::Scale)
        .Key(0, from, engine::Ease::OutBack)
        .Key(settle * 0.6f, 1.12f, engine::Ease::InOutSine)
        .Key(settle, 1.0f)
        .Key(1, 1.0f);
    if (fadeOut) {
        // Needs a CanvasGroup on the node. In a 3 s clip it is fully visible after 0.18 s and
        // starts to fade at 2.4 s.
        GroupAlpha(*c, "").Key(0, 0).Key(settle * 0.4f, 1).Key(0.8f, 1).Key(1, 0);
    }
    return c;
}

std::shared_ptr<const engine::AnimationClip> PulseClip(float seconds, float scale, float alphaLow,
                                                       float alphaHigh) {
    // Both tracks end on the value they start with, so the loop wraps without a jump.
    auto c = std::make_shared<engine::AnimationClip>();
    c->duration = seconds;
    c->loop = true;
    c->Track("", engine::ClipChannel::Scale)
        .Key(0, 1, engine::Ease::InOutSine)
        .Key(0.5f, scale, engine::Ease::InOutSine)
        .Key(1, 1);
    GraphicAlpha(*c, "")
        .Key(0, alphaLow, engine::Ease::InOutSine)
        .Key(0.5f, alphaHigh, engine::Ease::InOutSine)
        .Key(1, alphaLow);
    return c;
}

void BurstTracks(RectTransform* owner, const std::string& name, int count, float reach, Color color,
                 uint32_t seed, engine::AnimationClip& clip, float from, float to) {
    RectTransform* root = Node(owner, name, {10, 10});
    // A fixed little generator: the burst looks the same every time and takes nothing from the game's draws.
    uint32_t state = seed * 2654435761u + 1;
    // Advances the state with unsigned wrap-around and keeps the upper 24 bits, which a float
    // holds exactly, so the result is in [0, 1).
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    // Maps a star's own time onto the burst's window: with from 0.2 and to 0.6, 0.5 becomes 0.4.
    auto at = [from, to](float t) { return from + (to - from) * t; };
    const engine::SpriteRef& star = GameArt::Get().twinkle;
    for (int i = 0; i < count; ++i) {
        const std::string child = "s" + std::to_string(i);
        const std::string path = name + "/" + child;
        // Each star gets an equal slice of the circle and strays at most 60% into it, so
        // neighbours never meet. With 8 stars a slice is 45 degrees, the stray up to 27 and the
        // gap at least 18. The order of the draws for angle, distance and size is part of the
        // look: changing it changes the burst of every seed.
        const float angle = (i + next() * 0.6f) / count * 6.2831853f;
        const float dist = reach * (0.55f + 0.45f * next());
        const float size = 26 + 22 * next();
        Image(root, child, star, {size, size}, {}, color)->color.a = 0;  // invisible until played
        clip.Track(path, engine::ClipChannel::PositionX)
            .Key(at(0), 0, engine::Ease::OutCubic)
            .Key(at(1), std::cos(angle) * dist);
        clip.Track(path, engine::ClipChannel::PositionY)
            .Key(at(0), 0, engine::Ease::OutCubic)
            .Key(at(1), std::sin(angle) * dist);
        clip.Track(path, engine::ClipChannel::Scale).Key(at(0), 0.4f).Key(at(0.3f), 1.2f).Key(at(1), 0.5f);
        GraphicAlpha(clip, path).Key(0, 0).Key(at(0), 1).Key(at(0.55f), 1).Key(at(1), 0);
    }
}

engine::SkeletonAnimation* Burst(RectTransform* parent, const std::string& name, int count, float reach,
                                 float seconds, Color color, uint32_t seed) {
    RectTransform* root = Node(parent, name, {10, 10});
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->duration = seconds;
    // The tracks' paths, such as "stars/s0", start at this root, so the player has to sit on it as
    // well.
    BurstTracks(root, "stars", count, reach, color, seed, *clip, 0, 1);
    auto* anim = root->gameObject()->AddComponent<engine::SkeletonAnimation>();
    anim->AddClip("animation", clip);
    return anim;
}

}  // namespace app::widgets
