#pragma once
#include <memory>
#include <string>
#include <vector>

#include "server/QnRequestHelper.h"

namespace Quillnet {

// The catalogue of server actions. Sending comes with the transport; until then calls are noted.
class QnHttpRequest {
  public:
    struct Upload {
        std::string key;
        int value = 0;
        bool isRank = false;
    };

    // Sets up the request layer with the game's helper and starts the server-data manager.
    static void Init(std::unique_ptr<QnRequestHelper> helper);
    static QnRequestHelper* helper();

    // "updatePlayerData" with {key: value} under "rankInfo" when isRank (a leaderboard value), else "info".
    static void RequestUploadData(const std::string& key, int value, bool isRank);

    // Every upload asked for in this run, in order (for tests and the automation report).
    static std::vector<Upload>& uploads();
};

}  // namespace Quillnet
