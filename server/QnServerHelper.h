#pragma once
#include "framework/core/SceneSingleton.h"

namespace Quillnet {

// The game's scene singleton for server work; it has no behaviour of its own.
class QnServerHelper : public TarnFramework::SceneSingleton<QnServerHelper> {};

}  // namespace Quillnet
