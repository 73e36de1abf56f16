#pragma once
#include <array>
#include <map>

#include "app/art/Palette.h"
#include "engine/render/Icons.h"
#include "engine/scene/SpriteRenderer.h"

namespace app {

// Every procedural image of the game, painted once and shared. World sprites use 100 pixels per unit (the
// 720 x 1280 design resolution), so their natural size is their design size; UI sprites are meant to be
// drawn at their pixel size on a 720-wide design canvas.
struct GameArt {
    static constexpr float kPixelsPerUnit = 100;
    static constexpr int kIconSize = 96;

    // Board.
    std::array<engine::SpriteRef, 5> blocks;  // by block colour
    engine::SpriteRef plainBlock;             // blocks of other types
    engine::SpriteRef cell;                   // empty square
    engine::SpriteRef landing;                // where the dragged piece would go (drawn translucent)
    engine::SpriteRef hint;                   // glowing outline; 1.28 x a cell so the glow can spill over
    engine::SpriteRef puff;                   // put-down flash
    engine::SpriteRef boardPanel;             // 6.6 x 6.6 units of panel plus its shadow margin
    engine::SpriteRef trayPanel;

    // Particles (white, tinted by the particles).
    engine::SpriteRef glow, spark, star, twinkle, beam;

    // UI.
    std::array<engine::SpriteRef, static_cast<int>(palette::ButtonColor::Count)> buttons;
    engine::SpriteRef popupPanel;
    std::map<engine::Icon, engine::SpriteRef> icons;  // white; tint them

    const engine::SpriteRef& Button(palette::ButtonColor c) const { return buttons[static_cast<int>(c)]; }
    const engine::SpriteRef& IconSprite(engine::Icon icon) const;

    // Paints everything (deterministic); Get() does it once per process.
    static GameArt Paint();
    static const GameArt& Get();
};

}  // namespace app
