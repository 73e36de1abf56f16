#pragma once
#include <string>

#include "server/QnHttpResponse.h"

namespace Quillnet {

// "withdraw": the new balance and withdrawn total, or the refusal as a tip.
class WithdrawResponse : public QnResponseOf<WithdrawResponse> {
  public:
    int id = 0;  // the withdrawal option

    WithdrawResponse() = default;
    explicit WithdrawResponse(int optionId) : id(optionId) {}
    void OnSuccess(const engine::Json& data) override;
    void OnFailed(const std::string& errMsg) override;
    // The tip for a refusal code; unknown codes are shown as they are.
    static std::string FailureTip(const std::string& code);
};

// "getWithdrawConfig".
class WithdrawConfigResponse : public QnResponseOf<WithdrawConfigResponse> {
  public:
    void OnSuccess(const engine::Json& data) override;
};

// "withdrawRecord".
class WithdrawRecordResponse : public QnResponseOf<WithdrawRecordResponse> {
  public:
    void OnSuccess(const engine::Json& data) override;
};

}  // namespace Quillnet
