#pragma once
#include <functional>
#include <string>

#include "app/templates/UiBasics.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

// Builders shared by the cash-reward screens. Sizes are 720 x 1280 design units.
namespace app::reward_ui {

using engine::Color;
using engine::RectTransform;
using engine::Vec2;
using ui::Flat;
using ui::Label;
using ui::Node;

// Colours of the reward screens.
inline const Color kRed = Color::Rgb8(228, 58, 52);
inline const Color kDeepRed = Color::Rgb8(176, 26, 36);
inline const Color kGold = Color::Rgb8(255, 222, 130);
inline const Color kPaleGold = Color::Rgb8(255, 240, 200);
inline const Color kCream = Color::Rgb8(255, 248, 238);
inline const Color kInk = Color::Rgb8(92, 56, 40);
inline const Color kMuted = Color::Rgb8(160, 128, 112);

engine::UiImage* Picture(RectTransform* parent, const std::string& name, const engine::SpriteRef& sprite,
                         Vec2 size, Vec2 pos = {});
// A glossy button with a caption; it shrinks a little while held.
engine::Button* CaptionButton(RectTransform* parent, const std::string& name, const std::string& caption,
                              const engine::SpriteRef& face, Vec2 size, Vec2 pos, Color captionColor,
                              int fontSize, std::function<void()> onClick);
// A round translucent button with a white pictogram (close, back).
engine::Button* IconButton(RectTransform* parent, const std::string& name, const engine::SpriteRef& icon,
                           float diameter, Vec2 pos, Vec2 anchor, std::function<void()> onClick);
// The frame of a reward popup: the whole dialog layer dimmed, a child "panel" of `panelSize` that the
// opening animation grows, and the animator. Returns the panel.
RectTransform* PopupFrame(engine::GameObject& root, Vec2 panelSize);

}  // namespace app::reward_ui
