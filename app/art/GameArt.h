#pragma once
#include <array>
#include <map>

#include "app/art/Palette.h"
#include "engine/render/Icons.h"
#include "engine/scene/SpriteRenderer.h"

namespace app {

// Every procedural image of the game, painted once and shared. Each world sprite's pixels per unit make its
// natural world size its board size (a block is 0.78 units); UI sprites use 100 pixels per unit, the
// 720 x 1280 design resolution, so their pixel size is their design size.
struct GameArt {
    static constexpr int kIconSize = 96;
    static constexpr int kPopupFrameBorder = 48;

    // Board.
    std::array<engine::SpriteRef, 5> blocks;  // by block colour
    engine::SpriteRef plainBlock;             // blocks of other types
    engine::SpriteRef cell;                   // empty square
    engine::SpriteRef landing;                // where the dragged piece would go (drawn translucent)
    engine::SpriteRef hint;                   // glowing outline; 1.28 x a cell so the glow can spill over
    engine::SpriteRef puff;                   // put-down flash

    // Particles (white, tinted by the particles).
    engine::SpriteRef glow, spark, star, twinkle, beam;

    // UI.
    std::array<engine::SpriteRef, static_cast<int>(palette::ButtonColor::Count)> buttons;
    engine::SpriteRef popupPanel;  // 300 x 360 pixels, for a 600 x 720 dialog
    engine::SpriteRef popupFrame;  // 9-slice with kPopupFrameBorder pixels on every side, empty centre
    std::map<engine::Icon, engine::SpriteRef> icons;  // white; tint them

    const engine::SpriteRef& Button(palette::ButtonColor c) const { return buttons[static_cast<int>(c)]; }
    const engine::SpriteRef& IconSprite(engine::Icon icon) const;

    // Paints everything (deterministic); Get() does it once per process.
    static GameArt Paint();
    static const GameArt& Get();
};

}  // namespace app
