#include "devserver/ServerConfig.h"

namespace devserver {
namespace {

// The game configuration handed out by "getGameConfig": the values the game ships with, so a game talking
// to this server plays as it does offline. The version label tells the two apart on the menu.
constexpr const char* kGameConfig = R"json({
  "version": "1.0.0-dev",
  "withdrawRule": "1. 红包余额达到提现档位金额后即可申请提现，款项将转入您绑定的微信账户。\n2. 每个提现档位需满足对应的累计登录天数、观看视频次数和游戏等级要求，部分档位仅可提现一次。\n3. 提现申请提交后一般1-3个工作日内到账，节假日顺延。\n4. 如发现作弊、刷量等违规行为，我们有权取消提现资格并清空红包余额。\n5. 活动规则可能随运营调整，以游戏内公告为准。",
  "reliveMax": 2,
  "reliveScore": 300,
  "adItemNum": 1,
  "itemUseMax": 3,
  "gameAdSwitch": true,
  "gameAdScores": [
    500,
    1200,
    2000,
    3000,
    4500,
    6500,
    9000,
    12000
  ],
  "redConfig": {
    "nuserRedSwitch": true,
    "nuserRedAmount": 30,
    "nuserTinyAmount": 5,
    "startRedSwitch": true,
    "startRedCd": 300,
    "startRedMax": 20,
    "startRedAmountConfigs": [
      {
        "min": 1,
        "max": 5,
        "weight": 70
      },
      {
        "min": 6,
        "max": 10,
        "weight": 25
      },
      {
        "min": 11,
        "max": 20,
        "weight": 5
      }
    ],
    "onlineRedCd": 180,
    "onlineRedMax": 10,
    "onlineRedAmountConfigs": [
      {
        "min": 1,
        "max": 3,
        "weight": 60
      },
      {
        "min": 4,
        "max": 8,
        "weight": 35
      },
      {
        "min": 9,
        "max": 15,
        "weight": 5
      }
    ]
  },
  "blockTypeDatas": [
    {
      "maxScore": 300,
      "ratio": "9,7,7,7,7,11,6,6,6,6,4,2,2,2,2,2,4,2,2,2,2,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0"
    },
    {
      "maxScore": 1000,
      "ratio": "5,6,6,6,6,8,5,5,5,5,5,3,3,3,3,3,5,3,3,3,3,1,1,1,1,1,1,0,0,0,0,0,0,0,0,0"
    },
    {
      "maxScore": 2500,
      "ratio": "3,5,5,5,5,7,4,4,4,4,5,3,4,3,3,3,5,3,3,3,3,2,2,1,1,1,1,1,1,1,1,1,1,1,1,0"
    },
    {
      "maxScore": 5000,
      "ratio": "3,4,4,4,4,6,4,4,4,4,5,3,5,3,3,3,5,3,3,3,3,2,2,2,2,2,2,1,1,1,1,1,1,1,1,0"
    },
    {
      "maxScore": 2147483647,
      "ratio": "2,4,4,4,4,5,3,3,3,3,4,3,7,3,3,3,4,3,3,3,3,3,3,2,2,2,2,2,2,2,2,1,1,1,1,0"
    }
  ]
})json";

// Withdrawal tiers, in fen. The first is reachable on the first day with the new-user envelope; later
// tiers need days of play and videos, as the game's progress bars assume (cumulative video counts).
const WithdrawTier kTiers[] = {
    {1, 30, 1, 0, 0, 1, 0},          {2, 100, 2, 10, 2000, 1, 0},          {3, 500, 5, 40, 20000, 1, 0},
    {4, 1000, 10, 100, 60000, 1, 0}, {5, 2000, 20, 200, 150000, 0, 10000},
};

const PrizeBand kBands[] = {
    {1, 1, 1, 500, "第1名"},
    {2, 2, 3, 300, "第2-3名"},
    {3, 4, 10, 100, "第4-10名"},
    {4, 11, 50, 50, "第11-50名"},
};

}  // namespace

ServerConfig ServerConfig::Defaults() {
    ServerConfig config;
    config.withdrawTiers.assign(std::begin(kTiers), std::end(kTiers));
    config.weeklyPrizeBands.assign(std::begin(kBands), std::end(kBands));
    config.gameConfig = Json::parse(kGameConfig);
    config.customData = Json::parse(R"({"getLate": {"late": 0, "realname": 0}, "getAdId": {"adid": {}}})");
    return config;
}

}  // namespace devserver
