#pragma once

namespace app {

// One builder per scene: each creates the scene's objects.
void BuildLaunchScene();
void BuildMenuScene();
void BuildGameScene();

}  // namespace app
