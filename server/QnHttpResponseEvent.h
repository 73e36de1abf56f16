#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/StaticReset.h"
#include "engine/json/Json.h"

namespace Quillnet {

// The server replies as static notifications. Subscribers add themselves when they become active and
// remove themselves when they become inactive.
class QnHttpResponseEvent {
  public:
    static inline engine::Event<int> onLoginSuccess;  // player id
    static inline engine::Event<> onBindWechatSuccess;
    static inline engine::Event<const engine::Json&> onGetPlayerData;  // the reply's "data" object
    static inline engine::Event<int> onWithdrawSuccess;                // withdrawal option id
    static inline engine::Event<const engine::Json&> onWithdrawConfig;
    static inline engine::Event<const engine::Json&> onWithdrawRecord;
    // The whole reply, the leaderboard name and whether only the player's own entry was asked for.
    static inline engine::Event<const engine::Json&, const std::string&, bool> onGetRankData;
    static inline engine::Event<const engine::Json&> onRankWithdrawConfig;
    static inline engine::Event<const engine::Json&> onRankWithdrawRecord;
    static inline engine::Event<const engine::Json&> onGetRankRewardData;
    static inline engine::Event<> onRankWithdrawSuccess;
    static inline engine::Event<const engine::Json&> onGetCustomData;  // the whole reply
    static inline engine::Event<const engine::Json&> onGetGameConfig;  // the "gameConfig" object

  private:
    // A new engine starts without the previous world's subscribers, which may no longer exist.
    static inline const bool resetRegistered_ = (engine::OnEngineReset([] {
                                                     onLoginSuccess.Clear();
                                                     onBindWechatSuccess.Clear();
                                                     onGetPlayerData.Clear();
                                                     onWithdrawSuccess.Clear();
                                                     onWithdrawConfig.Clear();
                                                     onWithdrawRecord.Clear();
                                                     onGetRankData.Clear();
                                                     onRankWithdrawConfig.Clear();
                                                     onRankWithdrawRecord.Clear();
                                                     onGetRankRewardData.Clear();
                                                     onRankWithdrawSuccess.Clear();
                                                     onGetCustomData.Clear();
                                                     onGetGameConfig.Clear();
                                                 }),
                                                 true);
};

}  // namespace Quillnet
