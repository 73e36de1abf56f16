#pragma once
#include "engine/render/Affine.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextEngine.h"

namespace engine {

// What to rasterise for a text command, and where the rasterised image goes on screen (aligned in its box,
// snapped to whole pixels, rotated about the box centre). Every backend places text the same way.
TextRequest TextRequestFor(const TextCmd& cmd);
Affine TextQuad(const TextCmd& cmd, const TextImage& image);

}  // namespace engine
