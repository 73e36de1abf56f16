/*
 * Pops a unit in from scale zero and copies isPreCrush from the pool's template on a reset.
 */
#include "game/board/CrushUnit.h"

#include "engine/tween/Tween.h"

namespace Game {

void CrushUnit::Init() {
    transform()->SetLocalScale(0);
    engine::Tween::Scale(transform(), 1.0f, kPopInSeconds);
}

void CrushUnit::OnPoolReset(const engine::Component& templateComponent) {
    isPreCrush = static_cast<const CrushUnit&>(templateComponent).isPreCrush;
}

}  // namespace Game
