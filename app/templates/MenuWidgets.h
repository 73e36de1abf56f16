#pragma once
#include <functional>
#include <string>

#include "app/templates/UiBasics.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

// Builders shared by the menu and its popups, in 720 x 1280 design units.
namespace app::menu {

using engine::Color;
using engine::RectTransform;
using engine::Vec2;
using ui::Flat;
using ui::Image;
using ui::Label;
using ui::Node;

// The popups' colours: a lavender face with a purple rim and ribbon, dark ink for text.
inline constexpr Color kInk = Color::Rgb8(70, 52, 130);
inline constexpr Color kSoftInk = Color::Rgb8(120, 108, 168);
inline constexpr Color kFace = Color::Rgb8(250, 248, 255);
inline constexpr Color kRowFace = Color::Rgb8(236, 232, 252);
inline constexpr Color kSwitchOnColor = Color::Rgb8(64, 196, 100);
inline constexpr Color kSwitchOffColor = Color::Rgb8(186, 184, 206);

// Makes a node pressable: it shrinks a little while held and calls `onClick` (owned by the button).
engine::Button* Pressable(RectTransform* node, std::function<void()> onClick);
// A glossy button with a caption: `face` is one of the game's button sprites.
engine::Button* CaptionButton(RectTransform* parent, const std::string& name, const std::string& caption,
                              const engine::SpriteRef& face, Vec2 size, Vec2 pos,
                              std::function<void()> onClick, int fontSize = 44);
// A text link: a caption that can be pressed.
engine::Button* LinkButton(RectTransform* parent, const std::string& name, const std::string& caption,
                           int size, Color color, Vec2 pos, Vec2 box, std::function<void()> onClick);
// The round close button of a popup, at its panel's top-right corner.
engine::Button* CloseButton(RectTransform* panel, std::function<void()> onClick);

// The frame every menu popup shares: a dimmed backdrop that takes the touches meant for what is behind, a
// panel of `size` and a ribbon with `title` over its top edge. It also gives the popup its opening and
// closing animation. Returns the panel to fill.
RectTransform* PopupFrame(engine::GameObject& root, const std::string& title, Vec2 size);

}  // namespace app::menu
