/*
 * Turns an object that is already in a scene into the red envelope button. It hangs a turning
 * glow, an icon, a pulsing hint bubble and a countdown text on the anchor, hands them to a
 * RedEnvelope component, and sends presses on the anchor to that component. The anchor is kept
 * inactive during this work, so the component finds its fields set when it wakes.
 */
#include <memory>

#include "app/art/RewardArt.h"
#include "app/templates/RewardTemplates.h"
#include "app/templates/RewardWidgets.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/SkeletonAnimation.h"
#include "game/rewards/RedEnvelope.h"

namespace app {
namespace {
using namespace reward_ui;

// Around the anchor's own icon (about 120 across): a glow behind, a bubble over its top-right corner and the
// countdown under it.
constexpr Vec2 kGlowSize{210, 210};
// Centred at (46, 62), the bubble spans -6 to 98 across and 40 to 84 up, so it covers the icon's
// corner at (60, 60).
constexpr Vec2 kBubbleSize{104, 44};
constexpr Vec2 kBubblePos{46, 62};
constexpr Vec2 kCountPos{0, -78};
constexpr Vec2 kIconSize{96, 118};

std::shared_ptr<const engine::AnimationClip> Looping(float seconds, engine::ClipChannel channel, float from,
                                                     float to) {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->duration = seconds;
    clip->loop = true;
    clip->Track("", channel)
        .Key(0, from, engine::Ease::InOutSine)
        .Key(0.5f, to, engine::Ease::InOutSine)
        .Key(1, from);
    // The last key equals the first, so the loop restarts without a jump.
    return clip;
}

void PlayLooping(engine::GameObject* obj, std::shared_ptr<const engine::AnimationClip> clip) {
    auto* anim = obj->AddComponent<engine::SkeletonAnimation>();
    anim->AddClip("animation", std::move(clip));
    anim->startingAnimation = "animation";
    anim->startingLoop = true;
}

}  // namespace

void AttachEnvelopeButton(engine::GameObject* anchor) {
    // A second call on the same anchor does nothing, so the parts and the press handler are not
    // added twice.
    if (!anchor || anchor->GetComponent<Game::RedEnvelope>()) return;
    const RewardArt& art = RewardArt::Get();
    RectTransform* root = RectTransform::Of(anchor);
    // The component wakes as soon as it is added, so its parts come first.
    const bool wasActive = anchor->activeSelf();
    anchor->SetActive(false);

    engine::UiImage* glow = Picture(root, "effIdle", art.rays, kGlowSize);
    // Moved to the front of the child list so that it is drawn behind an icon the anchor already
    // had.
    glow->transform()->SetAsFirstSibling();
    PlayLooping(glow->gameObject(), Looping(8, engine::ClipChannel::Rotation, 0, -180));

    engine::UiImage* icon = nullptr;
    if (engine::Transform* own = anchor->transform()->Find("icon"))
        icon = own->gameObject()->GetComponent<engine::UiImage>();
    // Reached when the anchor has no "icon" child or that child carries no image.
    if (!icon) icon = Picture(root, "icon", art.envelope, kIconSize);

    engine::UiImage* bubble = Flat(root, "sgHint", Color::Rgb8(255, 214, 80), kBubbleSize, kBubblePos, 22);
    Label(RectTransform::Of(bubble->gameObject()), "text", "领红包", 24, kDeepRed, {0, 0}, kBubbleSize);
    PlayLooping(bubble->gameObject(), Looping(1.2f, engine::ClipChannel::Scale, 1.0f, 1.12f));

    engine::Text* count = Label(root, "countDown", "", 28, Color::White(), kCountPos, {140, 40});
    count->outline = engine::TextOutline{Color{0, 0, 0, 0.45f}, 3};

    // The whole anchor takes the press.
    auto* hit = anchor->AddComponent<engine::UiImage>();
    // Fully transparent, yet the image still gives the button an area to be pressed.
    hit->color = Color::Clear();
    auto* envelope = anchor->AddComponent<Game::RedEnvelope>();
    envelope->btnRedEnvelope = icon;
    envelope->effIdle = glow->gameObject();
    envelope->sgHint = bubble->gameObject();
    envelope->countDown = count;
    auto* button = anchor->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::Scale;
    button->onClick.Add([envelope] { envelope->GetRedEnvelope(); });
    // Restores the earlier state, so an anchor that was hidden stays hidden.
    anchor->SetActive(wasActive);
}

}  // namespace app
