#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleSystem.h"

namespace app {

// Particle and clip looks of the board's effects, drawn with GameArt's particle sprites.

constexpr int kEffectSortingOrder = 20;  // above dragged blocks (11)

// A row clear in block colour `color`: a beam across the board (child "rect"), sparks along the row and a
// few twinkles (child "stars"). Rotated 90 degrees with startRotation pi/2 it clears a column.
void BuildLineClearEffect(engine::GameObject& root, engine::ParticleSystem& sparks, int color, float seconds,
                          float length);
// Sparkles around a piece that has just appeared in the tray.
void StyleShowEffect(engine::ParticleSystem& ps);
// A block's put-down: a white flash that swells and fades (animation "animation") and a ring of dust.
void BuildPutDownPuff(engine::GameObject& root);

}  // namespace app
