#pragma once
#include <cstdint>

namespace Game {

constexpr int rowMax = 8;
constexpr int colMax = 8;
constexpr int squareCount = rowMax * colMax;

enum class BlockType : int32_t {
    None = 0,
    Normal = 1,
    CrushRow = 2,
    CrushCol = 3,
    Crush3x3 = 4,
    Solid = 5,
    Solid2 = 6
};

// Indexes the five block sprites, clear effects and score colours, in this order.
enum class BlockColorType : int32_t { blue = 0, green = 1, orange = 2, pink = 3, purple = 4 };
constexpr int blockColorCount = 5;

// Whether a block of this type fills its cell for the line test.
constexpr bool FillsCell(BlockType t) {
    return t == BlockType::Normal || t == BlockType::CrushRow || t == BlockType::CrushCol ||
           t == BlockType::Crush3x3;
}

// Marker of things the line test collects (blocks).
class ICrush {
  public:
    virtual ~ICrush() = default;
};

}  // namespace Game
