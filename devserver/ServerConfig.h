#pragma once
// What the server offers: withdrawal tiers, weekly prize bands, the game configuration it hands out and
// the custom-data replies. Built-in defaults make the game playable; a JSON file replaces any of them.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "devserver/Json.h"

namespace devserver {

// One withdrawal option. Its id (the "degree" the client sends) is its position in the list + 1.
struct WithdrawTier {
    std::int32_t id = 0;
    std::int32_t cash = 0;           // fen paid out per withdrawal
    std::int32_t loginDayLimit = 0;  // login days required
    std::int32_t videoNumLimit = 0;  // rewarded videos required (cumulative)
    std::int32_t levelLimit = 0;     // cumulative score ("maxlevel") required
    std::int32_t countLimit = 0;     // withdrawals of this tier per player; 0 = unlimited
    std::int64_t amountLimit = 0;    // fen withdrawn from this tier per player in total; 0 = unlimited
};

// Ranks startIndex..endIndex of a settled week win `cash` fen.
struct PrizeBand {
    std::int32_t degree = 0;
    std::int32_t startIndex = 0;
    std::int32_t endIndex = 0;
    std::int32_t cash = 0;
    std::string title;
};

struct ServerConfig {
    std::vector<WithdrawTier> withdrawTiers;
    std::vector<PrizeBand> weeklyPrizeBands;
    std::int32_t prizeValidDays = 3;  // days after the week's end during which a prize can be withdrawn
    std::int32_t withdrawStatus = 4;  // status of a new withdrawal record (4: paid; the server pays at once)
    std::int32_t rankPageMax = 100;   // longest leaderboard page handed out
    Json gameConfig;                  // the "gameConfig" reply of "getGameConfig"
    Json customData;                  // action name -> object of members for "getLate", "getAdId", ...

    static ServerConfig Defaults();
    const WithdrawTier* FindTier(std::int32_t id) const;
    // The first band that holds `rank`, or null.
    const PrizeBand* BandFor(std::int32_t rank) const;
    std::int32_t LastPrizeRank() const;
};

// Reads a configuration file over the defaults: members it lacks keep their default. An error text names
// the member that is wrong.
std::variant<ServerConfig, std::string> LoadServerConfig(const std::string& path);
std::variant<ServerConfig, std::string> ServerConfigFromJson(const Json& document);

}  // namespace devserver
