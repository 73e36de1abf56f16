#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Image.h"
#include "engine/scene/SpriteRenderer.h"

namespace app::art {

// Small helpers shared by the painters.
engine::Color Mix(const engine::Color& a, const engine::Color& b, float t);
engine::Color Shade(const engine::Color& c, float k);  // k < 0 darkens towards black, > 0 lifts towards white
float Smooth(float e0, float e1, float x);
engine::SpriteRef MakeSprite(std::string name, std::shared_ptr<engine::Image> image,
                             float pixelsPerUnit = 100);

// Calls `shade(p)` for the centre of every pixel and "over"-blends the straight-alpha colour it returns.
void PaintPixels(engine::Image& img, const std::function<engine::Color(engine::Vec2)>& shade);

}  // namespace app::art
