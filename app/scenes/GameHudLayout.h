#pragma once
#include "engine/core/Color.h"
#include "engine/core/Math.h"

// Where the game screen's parts go. The design is 720 x 1280 canvas units, 100 to a world unit of the board's
// camera. The top bar keeps to the top of the safe area; the score block and the buttons beside it are placed
// from the canvas centre, so they stay with the board (which the camera keeps centred) on screens of any
// shape. From the top of the design: top bar 0-104, best score 100-148, score 132-228 (popping to 108-252), a
// strip for a top-row clear's combo marker and points, the board 327-1043, the tray 1060-1260.
namespace app::hud_layout {

using engine::Color;
using engine::Vec2;

constexpr float kTopBarHeight = 104;
constexpr float kEdgeMargin = 22;
constexpr float kTopButton = 80;
constexpr float kTopButtonGap = 16;
constexpr Vec2 kCashSize{300, 66};

constexpr float kBestX = -60;
constexpr float kBestY = 530;
constexpr float kBadgeDrop = 20;
constexpr float kScoreY = 460;
constexpr int kScoreFont = 80;
constexpr Vec2 kComboGlowSize{420, 190};

constexpr float kSideButton = 104;
constexpr float kSideButtonX = 282;
constexpr float kSideButtonY = 464;

// The effects layer's banners, tips and the start animation, from its centre (over the board).
constexpr float kBannerY = 50;

// World layout of the board's camera (the design area is 7.2 x 12.8 around the origin).
constexpr float kBoardY = -0.45f;
constexpr float kTrayY = -5.2f;
constexpr Vec2 kTraySize{6.8f, 2.0f};

constexpr Color kGold = Color::Rgb8(255, 214, 102);
constexpr Color kComboGlow = Color::Rgb8(255, 150, 60);
constexpr Color kHintGlow = Color::Rgb8(255, 226, 90);

}  // namespace app::hud_layout
