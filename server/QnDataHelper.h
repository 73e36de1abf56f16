#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "server/QnDataRecords.h"

namespace Quillnet {

// Turns reply JSON into the client's records. Integers come as numbers or decimal text, texts as strings; a
// member of the wrong type is left at its default (logged), an element that is not an object is skipped.
class QnDataHelper {
  public:
    // One option per member of the "withdrawConfig" object, in member order.
    static std::vector<QnWithdrawConfig> MakeWithdrawConfigs(const engine::Json& obj);
    static std::vector<QnWithdrawRecord> MakeWithdrawRecords(const engine::Json& arr);
    // None for an absent (null) object.
    static std::optional<QnRankData> MakeRankData(const engine::Json& obj);
    // The reply's "mine"; an all-default (invalid) entry when it is missing or null.
    static QnRankData MakeMyRankData(const engine::Json& reply);
    // One entry per element of the reply's "data" array.
    static std::vector<QnRankData> MakeRankDatas(const engine::Json& reply);
    static std::map<std::string, std::vector<QnRankWithdrawConfig>> MakeRankWithdrawConfigs(
        const engine::Json& obj);
    static std::vector<QnRankWithdrawRecord> MakeRankWithdrawRecords(const engine::Json& arr);
    static std::vector<QnRankRewardData> MakeRankRewardDatas(const engine::Json& arr);
    // Forwards "late", "realname" and "adid" to the platform data.
    static void HandleCustomData(const engine::Json& reply);
};

}  // namespace Quillnet
