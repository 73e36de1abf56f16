#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };
// Overflow: text may run past its box. Truncate: lines that do not fit are dropped and an ellipsis marks the
// cut.
enum class Overflow { Overflow, Truncate };

struct TextOutline {
    Color color = Color::Black();
    float width = 2;  // pixels
};

struct TextShadow {
    Color color{0, 0, 0, 0.5f};
    Vec2 offset{2, 2};  // pixels, screen direction
};

}  // namespace engine
