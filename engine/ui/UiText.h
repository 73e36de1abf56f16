#pragma once
#include "engine/render/TextEngine.h"

namespace engine {

// The text engine UI labels measure with. The app points it at its display's engine so that layout and
// drawing agree; until then (and after SetUiText(nullptr)) a lazily made engine is used. The owner of an
// engine set here must clear it before destroying that engine.
TextEngine& UiText();
void SetUiText(TextEngine* engine);

}  // namespace engine
