#pragma once
#include <memory>

#include "engine/render/Image.h"

namespace app::art {

// The game's backdrop at an exact pixel size: a soft vertical gradient, a glow behind the board (at
// `glowY`, 0 = top, 1 = bottom) and a faint scatter of tilted tiles. Deterministic.
std::shared_ptr<engine::Image> PaintBackground(int width, int height, float glowY);

}  // namespace app::art
