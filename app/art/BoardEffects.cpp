/*
 * Sets up the look of the board's effects by filling in particle settings and adding the child
 * objects or components they need. The line clear and the tray sparkle style a particle system the
 * caller supplies, while the put-down puff adds all its components to the root itself. The two
 * builders add objects or components on every call, so each root should be built only once. Draw
 * order is stated relative to kEffectSortingOrder, which keeps the layers of one effect in step.
 */
#include "app/art/BoardEffects.h"

#include <memory>

#include "app/art/GameArt.h"
#include "app/art/Palette.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"

namespace app {

using engine::Color;
using engine::ParticleSystem;

void BuildLineClearEffect(engine::GameObject& root, ParticleSystem& sparks, int color, float seconds,
                          float length) {
    const GameArt& art = GameArt::Get();
    // A colour outside 0..4 falls back to the first tint instead of reading past the table: -1 and
    // 5 both give entry 0.
    const Color tint = palette::kEffects[static_cast<std::size_t>(color < 0 || color > 4 ? 0 : color)];

    sparks.sprite = art.spark;
    // The line clear stacks its layers: beam at 20, sparks at 21, twinkles at 22.
    sparks.sortingOrder = kEffectSortingOrder + 1;
    sparks.duration = seconds;
    sparks.burstCount = 40;
    sparks.shape = ParticleSystem::Shape::Line;
    sparks.shapeLength = length;
    sparks.startSpeed = 4.0f;
    sparks.speedRandom = 0.7f;
    sparks.startSize = 0.2f;
    sparks.sizeRandom = 0.5f;
    sparks.startLifetime = seconds * 0.85f;
    sparks.lifetimeRandom = 0.5f;
    sparks.drag = 2.5f;
    sparks.gravity = 2.5f;
    sparks.stretch = 0.06f;
    sparks.startColor = tint;
    sparks.secondColor = Color::White();
    sparks.sizeOverLife = ParticleSystem::SizeOverLife::Shrink;

    engine::GameObject* rect = engine::GameObject::Create("rect", root.transform());
    auto* beam = rect->AddComponent<ParticleSystem>();
    beam->sprite = art.beam;
    beam->sortingOrder = kEffectSortingOrder;
    // The beam is over after 60 percent of the effect, leaving the sparks and twinkles to finish
    // alone.
    beam->duration = seconds * 0.6f;
    beam->burstCount = 2;
    beam->startSpeed = 0;
    beam->speedRandom = 0;
    // A length of 9.6 gives a size of 1.5. The ratio comes from the 256 by 40 pixels GameArt
    // paints the beam at, so the two have to change together.
    beam->startSize = length / 6.4f;  // the beam image is 6.4 times longer than high
    beam->sizeRandom = 0.1f;
    beam->sizeOverLife = ParticleSystem::SizeOverLife::Pop;
    beam->fadeIn = 0.1f;
    beam->startColor = Color{tint.r, tint.g, tint.b, 0.95f};
    beam->secondColor = Color::White();

    engine::GameObject* starsObj = engine::GameObject::Create("stars", root.transform());
    auto* stars = starsObj->AddComponent<ParticleSystem>();
    stars->sprite = art.twinkle;
    stars->sortingOrder = kEffectSortingOrder + 2;
    stars->duration = seconds;
    stars->burstCount = 8;
    stars->shape = ParticleSystem::Shape::Line;
    stars->shapeLength = length * 0.9f;
    stars->startSpeed = 0.6f;
    stars->startSize = 0.42f;
    stars->sizeRandom = 0.5f;
    // The twinkles appear one after another over the first 35 percent. With a lifetime of 55
    // percent, one born last is due to end at 90 percent, within the duration.
    stars->emissionDuration = seconds * 0.35f;
    stars->startLifetime = seconds * 0.55f;
    stars->spin = 120;
    stars->sizeOverLife = ParticleSystem::SizeOverLife::Pop;
    // White and tint swap places compared with the sparks.
    stars->startColor = Color::White();
    stars->secondColor = tint;
    // The children play with the root: PlayOnAwake covers pooled re-use, since the pool re-activates them.
    beam->playOnAwake = true;
    stars->playOnAwake = true;
}

void StyleShowEffect(ParticleSystem& ps) {
    const GameArt& art = GameArt::Get();
    ps.sprite = art.twinkle;
    ps.sortingOrder = kEffectSortingOrder;
    ps.duration = 0.45f;
    ps.burstCount = 8;
    ps.shape = ParticleSystem::Shape::Circle;
    ps.shapeRadius = 0.6f;
    ps.startSpeed = 1.2f;
    ps.drag = 3;
    ps.startSize = 0.36f;
    ps.sizeRandom = 0.5f;
    ps.spin = 180;
    ps.sizeOverLife = ParticleSystem::SizeOverLife::Pop;
    ps.startColor = Color::White();
    ps.secondColor = palette::kHint;
}

// One object: the flash sprite and the dust on the root itself. A drop makes one puff per block, so every
// object fewer is one less to take from the pool, reset and activate on each move.
void BuildPutDownPuff(engine::GameObject& root) {
    constexpr float kFlashSize = 0.78f;
    // One clip serves all puffs, built when the first is made. It holds no object of its own: the
    // tracks look up the sprite renderer on whichever object they are applied to, and do nothing
    // if there is none.
    static const std::shared_ptr<const engine::AnimationClip> clip = [] {
        auto c = std::make_shared<engine::AnimationClip>();
        // With a base size of 0.78 the flash grows from about 0.66 to 1.05 units while its alpha
        // falls from 0.75 to 0.
        c->duration = 0.32f;
        // The flash grows by its size, not the object's scale, so the dust keeps its own size.
        c->Track("",
                 [](engine::GameObject& o, float s) {
                     if (auto* sr = o.GetComponent<engine::SpriteRenderer>())
                         sr->size = {kFlashSize * s, kFlashSize * s};
                 })
            .Key(0, 0.85f, engine::Ease::OutCubic)
            .Key(1, 1.35f);
        c->Track("",
                 [](engine::GameObject& o, float a) {
                     if (auto* sr = o.GetComponent<engine::SpriteRenderer>()) sr->color.a = a;
                 })
            .Key(0, 0.75f, engine::Ease::InQuad)
            .Key(1, 0);
        return c;
    }();
    const GameArt& art = GameArt::Get();
    auto* sr = root.AddComponent<engine::SpriteRenderer>();
    sr->sprite = art.puff;
    sr->size = {kFlashSize, kFlashSize};
    // One below the other effects, so a line clear covers the puff, yet at 19 still above dragged
    // blocks.
    sr->sortingOrder = kEffectSortingOrder - 1;
    // Starts transparent, so nothing shows until the clip sets the alpha.
    sr->color = {1, 1, 1, 0};
    auto* anim = root.AddComponent<engine::SkeletonAnimation>();
    anim->AddClip("animation", clip);

    auto* dust = root.AddComponent<ParticleSystem>();
    dust->sprite = art.glow;
    dust->sortingOrder = kEffectSortingOrder - 1;
    dust->duration = 0.35f;
    dust->burstCount = 6;
    dust->shape = ParticleSystem::Shape::Circle;
    dust->shapeRadius = 0.3f;
    dust->startSpeed = 1.4f;
    dust->drag = 5;
    dust->startSize = 0.22f;
    dust->startColor = Color{1, 1, 1, 0.6f};
    dust->playOnAwake = true;
}

}  // namespace app
