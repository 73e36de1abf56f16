#pragma once
#include "engine/scene/SpriteRenderer.h"

namespace app {

// The images of the cash-reward screens (envelopes, withdrawal, records), painted once and shared. UI
// sprites: their size in the 720 x 1280 design is their pixel size at 100 pixels per unit.
struct RewardArt {
    engine::SpriteRef envelope;  // the opened envelope's front, 560 x 720, flap at the top
    engine::SpriteRef seal;      // the golden seal on the flap, 150 across
    engine::SpriteRef rays;      // soft golden rays behind an envelope, 700 across
    engine::SpriteRef stamp;     // the round "withdrawn" stamp's ring, 130 across (red)
    engine::SpriteRef coin;      // a small gold coin, 56 across

    static RewardArt Paint();
    static const RewardArt& Get();
};

}  // namespace app
