#pragma once
#include "framework/assets/ResManager.h"

namespace app {

// Registers the clip table under every sound key. Audible runs synthesise the real clips (once per
// process); silent runs (headless, no device) get tiny silent clips with the same names, so what is played
// is still recorded without paying for synthesis.
void RegisterSounds(TarnFramework::ResManager& registry, bool audible);

}  // namespace app
