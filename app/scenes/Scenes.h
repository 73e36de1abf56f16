#pragma once

namespace app {

// One builder per scene: each creates the scene's objects.
void BuildLaunchScene();
void BuildMenuScene();
void BuildGameScene();
// The HUD canvas of the game scene (after its GameUIManager exists).
void BuildGameHud();
// The main menu's canvas: the title and the start button.
void BuildMenuUi();
// A canvas above the popups for the credit effect, with the scene's UIPublicManager (any scene that pays
// envelopes builds one).
void BuildEffectsLayer();

}  // namespace app
