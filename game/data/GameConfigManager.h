#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "framework/data/DataSingleton.h"
#include "game/data/GameConfig.h"

namespace Game {

// Owns the game configuration: the shipped default until the server's version replaces it whole.
class GameConfigManager : public TarnFramework::DataSingleton<GameConfigManager, GameConfig> {
  public:
    static constexpr int kNoScore = 2147483647;  // no score reaches it
    static constexpr int kNoShape = -1;
    static constexpr int kLimitedShape = 13;  // at most once per draw of three

    // A copy of the shipped default sharing its lists.
    GameConfig Default() override;

    // The server's "gameConfig": fields it lacks take the record's defaults, never the previous values. A
    // malformed object is logged and the current record stays.
    void OnReceiveRemoteConfig(const engine::Json& jsonObject);

    // The first advert threshold above the score of the last advert, or kNoScore.
    int GetNextShowAdScore(int showedScore) const;

    // Three shape ids drawn by the first tier covering `score`, shape 13 at most once.
    std::array<int, 3> GetWeight(int score) const;

    // One shape id drawn by the percentages, or kNoShape. Entries that are not decimal integers count as 0.
    int GetID(const std::vector<std::string>& arrRatio) const;
    // The same draw with the roll `r` (0..99) given.
    int GetID(const std::vector<std::string>& arrRatio, int r) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct ParsedTier {
        bool found;
        std::string ratio;
        std::vector<int> percentages;
    };
    mutable std::vector<ParsedTier> parsedTiers_;
};

}  // namespace Game
