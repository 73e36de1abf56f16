#pragma once
#include <memory>

#include "engine/render/Image.h"

namespace app::art {

// The lesson's pointing hand: a white glove with the index finger up, outlined, on a transparent ground.
// The fingertip is at (width / 2, kFingerTipY * height) from the top-left corner.
constexpr float kFingerTipY = 0.05f;
std::shared_ptr<engine::Image> PaintFinger(int width, int height);

}  // namespace app::art
