/*
 * Writes the configured rules into the label at each showing, or an empty text when there are
 * none.
 */
#include "game/rewards/RedPacketRule.h"

#include "game/data/GameConfigManager.h"

namespace Game {

void RedPacketRule::OnEnableProc() {
    if (contentLabel) contentLabel->text = GameConfigManager::Instance()->data.withdrawRule.value_or("");
}

}  // namespace Game
