#pragma once
#include "engine/scene/SpriteRenderer.h"

namespace app {

// Pictures of the menu and its popups, painted once (UI sprites: 100 pixels to a design unit of 100).
struct MenuArt {
    engine::SpriteRef musicNote;  // white
    engine::SpriteRef knob;       // a switch's white knob with a soft shadow
    engine::SpriteRef finger;     // the lesson's pointing hand
    engine::SpriteRef star;       // a gold star

    static const MenuArt& Get();
};

}  // namespace app
