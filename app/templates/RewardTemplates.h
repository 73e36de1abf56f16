#pragma once
#include "engine/scene/GameObject.h"
#include "framework/assets/ResManager.h"

namespace app {

// The cash-reward screens: the envelope popups, the withdrawal screen with its tiers, the records and the
// rules.
void RegisterRewardTemplates(TarnFramework::ResManager& registry);

// Gives the game screen's envelope anchor its button: the envelope's look by the online envelope's state,
// its attention bubble and idle glow, and the cooldown's seconds.
void AttachEnvelopeButton(engine::GameObject* anchor);

}  // namespace app
