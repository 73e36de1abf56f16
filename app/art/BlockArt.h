#pragma once
#include <memory>

#include "app/art/Palette.h"
#include "engine/render/Image.h"

namespace app::art {

// Board tiles, square images of `size` pixels with a one-pixel transparent margin.

// A glossy block: bevelled rim lit from the upper left, a pillowed face and a gloss band.
std::shared_ptr<engine::Image> PaintBlock(const palette::BlockHue& hue, int size);
// An empty board cell, sunk into the panel.
std::shared_ptr<engine::Image> PaintCell(int size);
// Where a dragged piece would land: a white tile meant to be drawn translucent.
std::shared_ptr<engine::Image> PaintLandingTile(int size);
// The hint: a glowing outline; the glow reaches past the cell, so draw it larger than the cell.
std::shared_ptr<engine::Image> PaintHintTile(int size);
// A soft white flash the size of a block, for the put-down puff.
std::shared_ptr<engine::Image> PaintPuffTile(int size);

}  // namespace app::art
