/*
 * Grows a unit from nothing to full size, and on pool reset copies the clear mark from its
 * template.
 */
#include "game/board/CrushUnit.h"

#include "engine/tween/Tween.h"

namespace Game {

void CrushUnit::Init() {
    transform()->SetLocalScale(0);
    engine::Tween::Scale(transform(), 1.0f, kPopInSeconds);
}

void CrushUnit::OnPoolReset(const engine::GameObject& templateObject) {
    if (const auto* unit = templateObject.GetComponent<CrushUnit>()) isPreCrush = unit->isPreCrush;
}

}  // namespace Game
