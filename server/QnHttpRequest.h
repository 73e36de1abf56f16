#pragma once
#include <deque>
#include <memory>
#include <string>

#include "engine/json/Json.h"
#include "server/QnRequestHelper.h"

namespace Quillnet {

// The catalogue of everything the game asks of the game server. Each operation builds the request, makes
// its response and hands both to the transport; results arrive as events. Until Init every operation does
// nothing.
class QnHttpRequest {
  public:
    // Installs the helper, then starts the server-data manager (which sends the start-up requests).
    static void Init(std::unique_ptr<QnRequestHelper> helper);
    static void Init();  // with the plain helper
    static QnRequestHelper* helper();

    static void RequestLogin();
    static void RequestBindWx();
    static void RequestPlayerData();
    static void RequestWithdraw(int id);
    static void RequestWithdrawConfig();
    static void RequestWithdrawRecord();
    // {key: value} as JSON text under "rankInfo" when isRank (a leaderboard value), else under "info".
    static void RequestUploadData(const std::string& key, const engine::Json& value, bool isRank);
    static void RequestUploadVideoEvent();
    static void RequestRankData(const std::string& rankName, bool onlyMe);
    static void RequestRankWithdrawConfig();
    static void RequestMyRankReward();
    static void RequestRankWithdrawRecord();
    static void RequestRankWithdraw(const std::string& rankName, int sort, const std::string& recordDate);
    static void RequestCustomData(const std::string& api);
    static void RequestGameConfig();

    struct Upload {
        std::string key;
        engine::Json value;
        bool isRank = false;
    };
    // The most recent uploads handed to the transport, oldest first (a short window, for the report).
    static const std::deque<Upload>& uploads();
    static constexpr std::size_t kUploadWindow = 32;
};

}  // namespace Quillnet
