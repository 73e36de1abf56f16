#pragma once
#include <memory>

#include "engine/render/Image.h"

namespace app::art {

// White particle images; particles tint them with their colour.

// A short streak with a hot core, longer than high (sparks stretched along their flight).
std::shared_ptr<engine::Image> PaintSpark(int width, int height);
// The line-clear beam: a long horizontal band of light fading at both ends.
std::shared_ptr<engine::Image> PaintBeam(int width, int height);

}  // namespace app::art
