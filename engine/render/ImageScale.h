#pragma once
#include <memory>

#include "engine/render/Image.h"

namespace engine {

// The image itself when neither side exceeds `maxSide`; otherwise a copy shrunk to fit, keeping the aspect,
// each pixel the alpha-weighted average of the source area it covers (so transparent edges do not darken).
std::shared_ptr<Image> ShrinkToFit(std::shared_ptr<Image> image, int maxSide);

}  // namespace engine
