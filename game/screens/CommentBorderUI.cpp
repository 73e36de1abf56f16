/*
 * Closes the invitation from either button, the rating one first setting the flag and opening the
 * review page.
 */
#include "game/screens/CommentBorderUI.h"

#include "framework/audio/AudioManager.h"
#include "game/data/UserGameDataManager.h"
#include "platform/PlatformManager.h"

namespace Game {

void CommentBorderUI::OnClickCommentBtn() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    // Set on the press itself, whether or not a review is then written.
    UserGameDataManager::Instance()->data.isComment = true;
    PlatformManager::Instance()->GoGameComment();
    Close();
}

void CommentBorderUI::OnClickCloseBtn() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    Close();
}

}  // namespace Game
