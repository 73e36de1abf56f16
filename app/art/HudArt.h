#pragma once
#include "app/art/Palette.h"
#include "engine/scene/SpriteRenderer.h"

namespace app {

// The images of the game screen's overlay and its end screens, painted once and shared. UI sprites use 100
// pixels per unit, so their pixel size is their size in the 720 x 1280 design.
struct HudArt {
    engine::SpriteRef roundOrange, roundBlue, roundPurple, roundGreen;  // glossy round button faces
    engine::SpriteRef pill;       // dark glassy pill, 9-slice with kPillBorder pixels each side
    engine::SpriteRef redPacket;  // small red packet (balance icon, flying packets)
    engine::SpriteRef envelope;   // large red envelope (the credit effect, the envelope button)
    engine::SpriteRef ring;       // thick white ring (countdown, ripples, glows)
    engine::SpriteRef softRing;   // soft white halo ring
    engine::SpriteRef ribbon;     // golden banner ribbon for records
    engine::SpriteRef video;      // white video-camera pictogram
    engine::SpriteRef trophy;     // white cup pictogram
    engine::SpriteRef arrowDown;  // white pointer arrow
    engine::SpriteRef barBack;    // progress bar groove, 9-slice with kBarBorder
    engine::SpriteRef barFill;    // progress bar fill (gold), 9-slice with kBarBorder

    static constexpr int kPillBorder = 34;
    static constexpr int kBarBorder = 18;

    static HudArt Paint();
    static const HudArt& Get();
};

}  // namespace app
