#pragma once
#include <string>

#include "server/QnHttpResponse.h"

namespace Quillnet {

// "rankGet": a page of a leaderboard (or only the player's own entry).
class RankDataResponse : public QnResponseOf<RankDataResponse> {
  public:
    std::string rankName;
    bool isOnlyMe = false;

    RankDataResponse() = default;
    RankDataResponse(std::string name, bool onlyMe) : rankName(std::move(name)), isOnlyMe(onlyMe) {}
    void OnSuccess(const engine::Json& data) override;
};

// "getWeekRankWithdrawConfig".
class RankWithdrawConfigResponse : public QnResponseOf<RankWithdrawConfigResponse> {
  public:
    void OnSuccess(const engine::Json& data) override;
};

// "weekRankWithdrawRecord".
class RankWithdrawRecordResponse : public QnResponseOf<RankWithdrawRecordResponse> {
  public:
    void OnSuccess(const engine::Json& data) override;
};

// "getWeekRankCanWithdrawData".
class RankRewardDataResponse : public QnResponseOf<RankRewardDataResponse> {
  public:
    void OnSuccess(const engine::Json& data) override;
};

// "weekRankWithdraw": the new withdrawn total, or the refusal as a tip.
class RankWithdrawResponse : public QnResponseOf<RankWithdrawResponse> {
  public:
    void OnSuccess(const engine::Json& data) override;
    void OnFailed(const std::string& errMsg) override;
    // The tip for a refusal code; unknown codes (and transport errors) give an empty tip.
    static std::string FailureTip(const std::string& code);
};

}  // namespace Quillnet
