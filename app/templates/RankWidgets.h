#pragma once
#include <functional>
#include <memory>
#include <string>

#include "app/templates/UiBasics.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"

// Builders for the leaderboard screens' templates. Sizes in 720 x 1280 design units.
namespace app::rank_ui {

using engine::Color;
using engine::RectTransform;
using engine::Vec2;
using ui::Flat;
using ui::GraphicAlpha;
using ui::Image;
using ui::Label;
using ui::Node;

inline constexpr Color kInk = Color::Rgb8(76, 56, 140);  // text on light cards
inline constexpr Color kSoftInk = Color::Rgb8(130, 116, 180);
inline constexpr Color kGold = Color::Rgb8(255, 214, 90);
inline constexpr Color kOrange = Color::Rgb8(246, 132, 30);
inline constexpr Color kFace = Color::Rgb8(238, 234, 255);   // popup face
inline constexpr Color kHeader = Color::Rgb8(104, 84, 214);  // popup header band

// A glossy button with a caption; it shrinks a little while held.
engine::Button* CaptionButton(RectTransform* parent, const std::string& name, const std::string& caption,
                              const engine::SpriteRef& face, Vec2 size, Vec2 pos,
                              std::function<void()> onClick, int fontSize = 40);
// The round red close button of a popup's top-right corner.
engine::Button* CloseButton(RectTransform* panel, std::function<void()> onClick);
// A tab: the muted face, the lit face as the toggle's graphic (shown while on) and a caption.
engine::Toggle* Tab(RectTransform* parent, const std::string& name, const std::string& caption, Vec2 size,
                    Vec2 pos);

// A popup's root (dimmed backdrop, open/close animator) and its panel with a header band and title; returns
// the panel.
RectTransform* PopupFrame(engine::GameObject& root, const std::string& title, Vec2 panelSize,
                          float panelY = 0);

// A slow pulse of the node's scale, looping.
std::shared_ptr<const engine::AnimationClip> PulseClip(float seconds, float scale);
// A gentle vertical bob of the node, looping.
std::shared_ptr<const engine::AnimationClip> BobClip(float seconds, float y, float height);

}  // namespace app::rank_ui
