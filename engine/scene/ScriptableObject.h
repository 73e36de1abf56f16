#pragma once
#include "engine/core/Asset.h"

namespace engine {

// Base of settings assets: plain data objects loaded by name, not part of any scene.
class ScriptableObject : public Asset {};

}  // namespace engine
