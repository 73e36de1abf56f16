/*
 * Handles the replies to withdrawals and to requests for their settings and records. A successful
 * withdrawal shows a tip, takes the new balance and withdrawn total into the account record and
 * then tells listeners. A refusal only shows a tip, and settings and records go to listeners if
 * they have the right kind.
 */
#include "server/responses/WithdrawResponses.h"

#include <array>
#include <utility>

#include "framework/core/Debugger.h"
#include "framework/ui/GameTips.h"
#include "server/QnDataManager.h"
#include "server/QnHttpResponseEvent.h"
#include "server/QnJson.h"
#include "server/responses/ReplyMembers.h"

namespace Quillnet {
namespace {

// A member that must be an integer; otherwise the value is kept and the fault logged.
void TakeInt(const engine::Json& data, std::string_view key, int32_t& target, std::string_view response) {
    // With a target of 500, a value of "480" sets 480, while "12.5" or a missing member logs the
    // reason and keeps 500.
    if (auto n = ServerInt(data, key)) {
        target = *n;
        return;
    }
    const engine::Json* member = engine::FindMember(data, key);
    TarnFramework::Debugger::Log(
        std::string(response) + ": \"" + std::string(key) + "\" " +
        (member ? "is not an integer (" + engine::DumpJson(*member) + ")" : "is missing") + "; kept " +
        std::to_string(target));
}

}  // namespace

std::string WithdrawResponse::FailureTip(const std::string& code) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kTips{{
        {"-1", "超过该门槛提现次数上限!"},
        {"-2", "累计登录天数不够!"},
        {"-3", "观看视频次数不够!"},
        {"-4", "游戏等级不够!"},
        {"-5", "余额不足!"},
        {"-6", "超过该门槛提现总金额上限!"},
    }};
    for (const auto& [known, tip] : kTips)
        if (code == known) return std::string(tip);
    // An unlisted code is returned as it is, so a transport error's text or a new server code
    // still reaches the player through OnFailed.
    return code;
}

void WithdrawResponse::OnSuccess(const engine::Json& data) {
    QnHttpResponse::OnSuccess(data);
    TarnFramework::GameTips::PopTips("提现成功!");
    QnUserData& account = QnDataManager::Instance()->data;
    // The two totals are taken independently, so one can change while the other is kept. Both come
    // before the event, whose listeners may read the record.
    TakeInt(data, "totalcash", account.totalCash, ClassName());
    TakeInt(data, "totalpay", account.totalPay, ClassName());
    QnHttpResponseEvent::onWithdrawSuccess.Invoke(id);
}

void WithdrawResponse::OnFailed(const std::string& errMsg) {
    QnHttpResponse::OnFailed(errMsg);
    TarnFramework::GameTips::PopTips(FailureTip(errMsg));
}

void WithdrawConfigResponse::OnSuccess(const engine::Json& data) {
    QnHttpResponse::OnSuccess(data);
    RaiseWithObject(data, "withdrawConfig", QnHttpResponseEvent::onWithdrawConfig, ClassName());
}

void WithdrawRecordResponse::OnSuccess(const engine::Json& data) {
    QnHttpResponse::OnSuccess(data);
    RaiseWithArray(data, "data", QnHttpResponseEvent::onWithdrawRecord, ClassName());
}

}  // namespace Quillnet
