#pragma once
#include <memory>

#include "app/art/Palette.h"
#include "engine/render/Image.h"

namespace app::art {

// The board's frame: a dark rounded panel with a lit rim and a soft drop shadow in the margin.
// `margin` pixels around the panel hold the shadow.
std::shared_ptr<engine::Image> PaintBoardPanel(int width, int height, float radius, int margin);
// The tray behind the offered pieces: a faint glassy strip.
std::shared_ptr<engine::Image> PaintTrayPanel(int width, int height, float radius);
// A glossy button face.
std::shared_ptr<engine::Image> PaintButton(const palette::BlockHue& hue, int width, int height);
// A dialog panel: light face, coloured rim and a header band of `headerHeight` pixels.
std::shared_ptr<engine::Image> PaintPopupPanel(int width, int height, int headerHeight);
// Only the dialog's rim (transparent inside), for 9-slicing over a flat face: drawn that way a dialog of any
// size costs little more than its outline.
std::shared_ptr<engine::Image> PaintPopupFrame(int size, float radius, float rim);

}  // namespace app::art
