/*
 * Builds three short-lived interface effects: the ripple under a touch, the envelope that
 * announces a credit and a small packet image. The first two carry their motion as a clip named
 * "animation" on a SkeletonAnimation, so the code that spawns them needs only that name to play
 * it. The packet has no clip and has to be moved from outside.
 */
#include "app/templates/EffectTemplates.h"

#include "app/art/GameArt.h"
#include "app/art/HudArt.h"
#include "app/scenes/GameHudLayout.h"
#include "app/templates/ScreenWidgets.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/assets/PoolObject.h"

namespace app {
namespace {
using engine::Color;
using engine::RectTransform;
using namespace widgets;

constexpr float kRippleSeconds = 0.45f;
constexpr float kEnvelopeSeconds = 1.5f;

// A ring that spreads from the touch and fades; invisible between touches.
void BuildTouchRipple(engine::GameObject& root) {
    root.AddComponent<TarnFramework::PoolObject>();
    RectTransform* r = RectTransform::Of(&root);
    r->sizeDelta = {110, 110};
    auto* ring = root.AddComponent<engine::UiImage>();
    ring->sprite = HudArt::Get().softRing;
    ring->raycastTarget = false;
    ring->color = Color(1, 1, 1, 0);
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->duration = kRippleSeconds;
    // Key times are fractions of the clip's duration. The ring grows from 0.3 to 1.4 of its 110
    // units, that is from 33 to 154, over 0.45 s.
    clip->Track("", engine::ClipChannel::Scale).Key(0, 0.3f, engine::Ease::OutCubic).Key(1, 1.4f);
    GraphicAlpha(*clip, "").Key(0, 0.85f).Key(1, 0);
    root.AddComponent<engine::SkeletonAnimation>()->AddClip("animation", clip);
}

// The credit: an envelope pops open with the sum counting up on it, then shrinks away. Its first child holds
// the sum's label (drawn over the envelope).
void BuildCreditEnvelope(engine::GameObject& root) {
    RectTransform* r = RectTransform::Of(&root);
    r->sizeDelta = {360, 420};
    // One group alpha fades the glow, the envelope and both labels together.
    root.AddComponent<engine::CanvasGroup>();
    RectTransform* content = Node(r, "content", {360, 420});
    Image(content, "glow", GameArt::Get().glow, {520, 520}, {0, 10}, Color::Rgb8(255, 210, 120));
    Image(content, "envelope", HudArt::Get().envelope, {240, 300});
    engine::Text* sum = Label(content, "amount", "¥0.00", 54, hud_layout::kGold, {0, -70}, {300, 80});
    sum->outline = engine::TextOutline{Color::Rgb8(130, 20, 20, 230), 4};
    Label(content, "caption", "恭喜获得", 34, Color::White(), {0, 150}, {300, 60});
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->duration = kEnvelopeSeconds;
    // Over 1.5 s, the envelope reaches full size at 0.33 s, holds until 1.2 s and then shrinks.
    clip->Track("", engine::ClipChannel::Scale)
        .Key(0, 0.2f, engine::Ease::OutBack)
        .Key(0.22f, 1.0f)
        .Key(0.8f, 1.0f, engine::Ease::InBack)
        .Key(1, 0.3f);
    // The fade out starts at 0.85, or 1.275 s, just after the shrinking begins, so the envelope is
    // seen to pull in before it vanishes.
    GroupAlpha(*clip, "").Key(0, 0).Key(0.12f, 1).Key(0.85f, 1).Key(1, 0);
    // The track finds its object by path from the root, so renaming either node means changing
    // this string too.
    clip->Track("content/glow", engine::ClipChannel::Rotation).Key(0, 0).Key(1, 90);
    root.AddComponent<engine::SkeletonAnimation>()->AddClip("animation", clip);
}

void BuildFlyingPacket(engine::GameObject& root) {
    RectTransform* r = RectTransform::Of(&root);
    r->sizeDelta = {64, 80};
    auto* img = root.AddComponent<engine::UiImage>();
    img->sprite = HudArt::Get().redPacket;
    // The packet must not catch touches meant for the controls it passes over.
    img->raycastTarget = false;
}
}  // namespace

void RegisterEffectTemplates(TarnFramework::ResManager& registry) {
    registry.AddTemplate(std::make_shared<engine::Template>("TouchSg", BuildTouchRipple));
    registry.AddTemplate(std::make_shared<engine::Template>("RedEnvelope", BuildCreditEnvelope));
    registry.AddTemplate(std::make_shared<engine::Template>("RedPack", BuildFlyingPacket));
}

}  // namespace app
