#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/templates/UiBasics.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

// Small builders shared by the game screen's overlay and its popups: labels, images, pressable buttons and
// the keyframed clips their effects play. Sizes are in 720 x 1280 design units.
namespace app::widgets {

using engine::Color;
using engine::RectTransform;
using engine::Vec2;
using ui::Flat;
using ui::GraphicAlpha;
using ui::Image;
using ui::Node;

// A single-line label; outline darkens its edge so it reads over any background.
engine::Text* Label(RectTransform* parent, const std::string& name, const std::string& text, int size,
                    Color color, Vec2 pos, Vec2 box,
                    engine::Text::Anchor align = engine::Text::Anchor::MiddleCenter);
// Makes a node pressable: it shrinks a little while held and raises `onClick`.
engine::Button* MakeButton(RectTransform* node, std::function<void()> onClick);
// A wide glossy button with a caption (and an optional pictogram left of it).
engine::Button* CaptionButton(RectTransform* parent, const std::string& name, const std::string& caption,
                              const engine::SpriteRef& face, Vec2 size, Vec2 pos,
                              std::function<void()> onClick, const engine::SpriteRef& icon = nullptr,
                              int fontSize = 46);
// A round glossy button with a white pictogram.
engine::Button* RoundButton(RectTransform* parent, const std::string& name, const engine::SpriteRef& face,
                            const engine::SpriteRef& icon, float diameter, Vec2 pos, Vec2 anchor,
                            std::function<void()> onClick);

engine::ClipTrack& GroupAlpha(engine::AnimationClip& clip, const std::string& path);
// A pop-in: grows from `from` past 1 and settles, then holds; with `fadeOut` it fades away at the end.
std::shared_ptr<const engine::AnimationClip> PopClip(float seconds, float from = 0.3f, bool fadeOut = false);
// A slow breathing pulse for loops (scale and alpha of the node).
std::shared_ptr<const engine::AnimationClip> PulseClip(float seconds, float scale, float alphaLow,
                                                       float alphaHigh);

// A burst of `count` sparkles flying out of the node's centre and fading, played by its "animation".
engine::SkeletonAnimation* Burst(RectTransform* parent, const std::string& name, int count, float reach,
                                 float seconds, Color color, uint32_t seed);
// The same sparkles as a child `name` of `owner`, animated by tracks added to `clip` (the owner's clip) from
// normalised time `from` to `to`.
void BurstTracks(RectTransform* owner, const std::string& name, int count, float reach, Color color,
                 uint32_t seed, engine::AnimationClip& clip, float from, float to);

}  // namespace app::widgets
