#pragma once
#include <functional>
#include <string>

#include "engine/scene/AnimationClip.h"
#include "engine/scene/OpenCloseController.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

// The smallest builders every screen's templates use. Sizes are 720 x 1280 design units.
namespace app::ui {

using engine::Color;
using engine::RectTransform;
using engine::Vec2;

// A UI node under `parent`, anchored at one point of it (the centre by default), at `pos` from there.
RectTransform* Node(RectTransform* parent, const std::string& name, Vec2 size, Vec2 pos = {},
                    Vec2 anchor = {0.5f, 0.5f});
// A single-line label without outline.
engine::Text* Label(RectTransform* parent, const std::string& name, const std::string& text, int size,
                    Color color, Vec2 pos, Vec2 box,
                    engine::Text::Anchor align = engine::Text::Anchor::MiddleCenter);
// A picture that lets touches through.
engine::UiImage* Image(RectTransform* parent, const std::string& name, const engine::SpriteRef& sprite,
                       Vec2 size, Vec2 pos = {}, Color tint = Color::White());
// A flat rounded rectangle (no sprite) that lets touches through.
engine::UiImage* Flat(RectTransform* parent, const std::string& name, Color color, Vec2 size, Vec2 pos = {},
                      float radius = 0);
// A picture whose `border` (in the sprite's pixels) keeps its size however large the node is.
engine::UiImage* Sliced(RectTransform* parent, const std::string& name, const engine::SpriteRef& sprite,
                        Vec2 size, float border);
// A button's glossy face: a sliced picture whose rounded ends stay round at any width.
engine::UiImage* ButtonFace(RectTransform* parent, const std::string& name, const engine::SpriteRef& face,
                            Vec2 size, Vec2 pos);
// Makes `root` a popup's root: it fills the screen, fades as one (a canvas group) and is dimmed by
// `backdrop`, which also takes the touches meant for what lies behind. Returns its "panel" of `size` at
// `pos`.
RectTransform* PopupRoot(engine::GameObject& root, Color backdrop, Vec2 size, Vec2 pos = {});
// Makes a node pressable: its picture takes the touches, it shrinks to `pressedScale` while held and calls
// `onClick` (owned by the button; nothing when empty).
engine::Button* Pressable(RectTransform* node, std::function<void()> onClick, float pressedScale);
// How a popup opens and closes: its child "panel" grows in with an overshoot while the whole popup (its
// canvas group) fades in, and shrinks away as it fades out.
engine::OpenCloseLook PanelPopupLook(float openSeconds, float openFromScale = 0.6f);
// A clip track on the alpha of a node's graphic.
engine::ClipTrack& GraphicAlpha(engine::AnimationClip& clip, const std::string& path);

}  // namespace app::ui
