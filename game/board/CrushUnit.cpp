#include "game/board/CrushUnit.h"

#include "engine/tween/Tween.h"

namespace Game {

void CrushUnit::Init() {
    transform()->SetLocalScale(0);
    engine::Tween::Scale(transform(), 1.0f, 0.5f);
}

}  // namespace Game
