/*
 * Handles the leaderboard replies, mostly by passing them to listeners after the base handler has
 * run. Settings must be an object and record or reward lists an array, or no event is raised. The
 * withdrawal reply also updates the withdrawn total in the account record, and its refusal codes
 * become tips.
 */
#include "server/responses/RankResponses.h"

#include <array>
#include <utility>

#include "framework/core/Debugger.h"
#include "framework/ui/GameTips.h"
#include "server/QnDataManager.h"
#include "server/QnHttpResponseEvent.h"
#include "server/QnJson.h"
#include "server/responses/ReplyMembers.h"

namespace Quillnet {

void RankDataResponse::OnSuccess(const engine::Json& data) {
    QnHttpResponse::OnSuccess(data);
    // Replies can come back in any order, so the name and flag stored with this response tell
    // listeners which request it answers.
    QnHttpResponseEvent::onGetRankData.Invoke(data, rankName, isOnlyMe);
}

void RankWithdrawConfigResponse::OnSuccess(const engine::Json& data) {
    QnHttpResponse::OnSuccess(data);
    RaiseWithObject(data, "withdrawConfig", QnHttpResponseEvent::onRankWithdrawConfig, ClassName());
}

void RankWithdrawRecordResponse::OnSuccess(const engine::Json& data) {
    QnHttpResponse::OnSuccess(data);
    RaiseWithArray(data, "data", QnHttpResponseEvent::onRankWithdrawRecord, ClassName());
}

void RankRewardDataResponse::OnSuccess(const engine::Json& data) {
    QnHttpResponse::OnSuccess(data);
    RaiseWithArray(data, "data", QnHttpResponseEvent::onGetRankRewardData, ClassName());
}

std::string RankWithdrawResponse::FailureTip(const std::string& code) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kTips{{
        {"-1", "缺少参数"},
        {"-2", "该玩家不存在"},
        {"-3", "微信openid与绑定的openid不符合"},
        {"-4", "服务器出错"},
        {"-5", "该排行榜不存在"},
        {"-6", "该周排行榜记录已领取"},
        {"-7", "超过有效领取日期"},
        {"-8", "没有该周排行榜记录"},
    }};
    // Codes are compared as text, which works because Classify has already turned both -6 and "-6"
    // into "-6".
    for (const auto& [known, tip] : kTips)
        if (code == known) return std::string(tip);
    return {};
}

void RankWithdrawResponse::OnSuccess(const engine::Json& data) {
    QnHttpResponse::OnSuccess(data);
    // A missing "totalpay" keeps the old total without a log line; the success event is raised
    // either way, after the total is set.
    if (const engine::Json* member = engine::FindMember(data, "totalpay")) {
        if (auto n = ServerInt(*member))
            QnDataManager::Instance()->data.totalPay = *n;
        else
            TarnFramework::Debugger::Log(std::string(ClassName()) + ": \"totalpay\" is not an integer (" +
                                         engine::DumpJson(*member) + "); kept the old total");
    }
    QnHttpResponseEvent::onRankWithdrawSuccess.Invoke();
}

void RankWithdrawResponse::OnFailed(const std::string& errMsg) {
    QnHttpResponse::OnFailed(errMsg);
    TarnFramework::GameTips::PopTips(FailureTip(errMsg));
}

}  // namespace Quillnet
