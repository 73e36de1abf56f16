#pragma once
#include "framework/popups/PopupBase.h"

namespace Game {

// Popup: the invitation to rate the game, offered after a withdrawal until the player has followed it once.
class CommentBorderUI : public TarnFramework::PopupBase {
  public:
    // Off to the store's review page; the invitation is not offered again.
    void OnClickCommentBtn();
    void OnClickCloseBtn();
};

}  // namespace Game
