#pragma once
#include "framework/popups/PopupBase.h"

namespace Game {

// Popup: the invitation to rate the game.
class CommentBorderUI : public TarnFramework::PopupBase {};

}  // namespace Game
