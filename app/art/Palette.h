#pragma once
#include <array>

#include "engine/core/Color.h"

namespace app::palette {

using engine::Color;

// A block colour: the lit top of the tile and the deeper body towards the bottom.
struct BlockHue {
    Color light, base;
};

// Indexed like the board's colours: blue, green, orange, pink, purple.
inline constexpr std::array<BlockHue, 5> kBlocks = {{
    {Color::Rgb8(110, 214, 255), Color::Rgb8(28, 122, 232)},
    {Color::Rgb8(150, 238, 102), Color::Rgb8(38, 168, 66)},
    {Color::Rgb8(255, 206, 92), Color::Rgb8(244, 118, 28)},
    {Color::Rgb8(255, 148, 196), Color::Rgb8(230, 56, 130)},
    {Color::Rgb8(200, 156, 255), Color::Rgb8(118, 66, 226)},
}};

// The brightest tone of each block colour, for its particles.
inline constexpr std::array<Color, 5> kEffects = {
    Color::Rgb8(120, 220, 255), Color::Rgb8(160, 255, 120), Color::Rgb8(255, 200, 90),
    Color::Rgb8(255, 140, 200), Color::Rgb8(205, 160, 255),
};

inline constexpr Color kSkyTop = Color::Rgb8(70, 84, 190);
inline constexpr Color kSkyBottom = Color::Rgb8(30, 30, 96);
inline constexpr Color kCameraClear = Color::Rgb8(38, 46, 120);
inline constexpr Color kBoardFill = Color::Rgb8(22, 26, 74);
inline constexpr Color kBoardRim = Color::Rgb8(92, 110, 220);
inline constexpr Color kCell = Color::Rgb8(36, 43, 108);
inline constexpr Color kCellDeep = Color::Rgb8(26, 31, 84);
inline constexpr Color kHint = Color::Rgb8(255, 244, 190);

// Button faces (top, bottom) for the UI.
enum class ButtonColor { Green, Orange, Blue, Red, Purple, Yellow, Grey, Count };
inline constexpr std::array<BlockHue, static_cast<int>(ButtonColor::Count)> kButtons = {{
    {Color::Rgb8(128, 230, 96), Color::Rgb8(40, 170, 70)},
    {Color::Rgb8(255, 196, 84), Color::Rgb8(240, 120, 30)},
    {Color::Rgb8(104, 190, 255), Color::Rgb8(36, 110, 230)},
    {Color::Rgb8(255, 124, 116), Color::Rgb8(216, 50, 64)},
    {Color::Rgb8(190, 140, 255), Color::Rgb8(112, 62, 220)},
    {Color::Rgb8(255, 236, 110), Color::Rgb8(240, 176, 20)},
    {Color::Rgb8(196, 200, 214), Color::Rgb8(120, 126, 150)},
}};

inline constexpr Color kPopupFaceTop = Color::Rgb8(250, 248, 255);
inline constexpr Color kPopupFaceBottom = Color::Rgb8(224, 220, 246);
inline constexpr Color kPopupRim = Color::Rgb8(86, 74, 200);

}  // namespace app::palette
