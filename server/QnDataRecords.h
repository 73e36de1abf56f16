#pragma once
#include <cstdint>
#include <string>

namespace Quillnet {

// The server's records as the client keeps them for the running process. Money is whole fen.

struct QnWithdrawConfig {  // one withdrawal option
    std::string id;        // the member key the server sent it under
    int32_t cash = 0;
    int32_t loginDayLimit = 0;
    int32_t videoNumLimit = 0;
    int32_t levelLimit = 0;  // compared with the cumulative score
};

struct QnWithdrawRecord {  // one past withdrawal; type and degree are not sent
    int32_t orderId = 0;
    int32_t status = 0;
    std::string type;
    int32_t cash = 0;
    int32_t degree = 0;
    std::string insertTime;
};

struct QnRankData {  // one leaderboard entry
    int32_t playerId = 0;
    std::string nickName;
    std::string avatarUrl;
    int32_t index = 0;  // rank, 1 is first
    int32_t value = 0;  // the ranked value
    bool IsValid() const { return index > 0 && value > 0; }
};

struct QnRankWithdrawConfig {  // one prize band of a leaderboard
    int32_t degree = 0;
    int32_t startIndex = 0;
    int32_t endIndex = 0;
    int32_t cash = 0;
    std::string title;
};

struct QnRankWithdrawRecord {  // one past prize withdrawal
    int32_t orderId = 0;
    int32_t status = 0;
    std::string rankName;
    int32_t rankIndex = 0;
    int32_t cash = 0;
    std::string recordDate;
    std::string insertTime;
};

struct QnRankRewardData {  // one claimable or past weekly prize
    std::string rankName;
    int32_t rankIndex = 0;
    int32_t rankValue = 0;
    int32_t reward = 0;
    std::string recordDate;  // identifies the settled week
    std::string validDate;
    bool isValid = false;
};

}  // namespace Quillnet
