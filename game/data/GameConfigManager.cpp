#include "game/data/GameConfigManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "game/board/BlockGroupDataService.h"
#include "game/data/GameConfigDefault.h"
#include "platform/TrackManager.h"
#include "server/QnHttpResponseEvent.h"

namespace Game {
namespace {

int ShapeCount() {
    return static_cast<int>(BlockGroupDataService::Instance()->groups.size());
}

int Roll() {
    return engine::Engine::Current().random().Range(0, 100);
}

std::vector<std::string> SplitRatio(const std::string& ratio) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = ratio.find(',', start);
        entries.push_back(
            ratio.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return entries;
        start = comma + 1;
    }
}

// Empty entries are 0. Anything else that is not a whole non-negative number also counts as 0, and is
// reported once for the whole list: a negative chance would only distort the running sum.
std::vector<int> ParsePercentages(const std::vector<std::string>& entries) {
    std::vector<int> percentages;
    percentages.reserve(entries.size());
    std::string bad;
    for (const std::string& entry : entries) {
        const std::size_t first = entry.find_first_not_of(' ');
        if (first == std::string::npos) {
            percentages.push_back(0);
            continue;
        }
        const std::size_t last = entry.find_last_not_of(' ');
        const char* begin = entry.data() + first;
        const char* end = entry.data() + last + 1;
        int value = 0;
        const auto [stop, ec] = std::from_chars(begin, end, value);
        if (ec != std::errc() || stop != end || value < 0) {
            bad += (bad.empty() ? "\"" : ", \"") + entry + "\"";
            value = 0;
        }
        percentages.push_back(value);
    }
    if (!bad.empty())
        engine::LogLine("GameConfigManager: ratio entries " + bad + " are not percentages; counted as 0");
    return percentages;
}

// The first shape whose running sum reaches r. The last shape of the catalogue is never drawn.
int Draw(const std::vector<int>& percentages, int r) {
    const int shapes = ShapeCount();
    int64_t sum = 0;
    for (int k = 0; k < shapes - 1 && k < static_cast<int>(percentages.size()); ++k) {
        sum += percentages[static_cast<std::size_t>(k)];
        if (sum >= r) return k + 1;
    }
    return GameConfigManager::kNoShape;
}

}  // namespace

GameConfig GameConfigManager::Default() {
    return GameConfigDefault::Instance()->data.CloneRecord();
}

void GameConfigManager::OnReceiveRemoteConfig(const engine::Json& jsonObject) {
    GameConfig received;
    std::string error;
    if (!engine::FromJson(jsonObject, received, &error)) {
        engine::LogLine("GameConfigManager: remote configuration rejected (" + error + "); keeping version " +
                        data.version);
        return;
    }
    engine::Json property = engine::Json::object();
    property["config_version"] = received.version;
    TrackManager::Instance()->UserSet(property);
    data = std::move(received);
    data.DataChanged();
}

int GameConfigManager::GetNextShowAdScore(int showedScore) const {
    for (int score : data.gameAdScores)
        if (score > showedScore) return score;
    return kNoScore;
}

std::array<int, 3> GameConfigManager::GetWeight(int score) const {
    const BlockTypeData* found = nullptr;
    for (const BlockTypeData& tier : data.blockTypeDatas)
        if (tier.maxScore >= score) {
            found = &tier;
            break;
        }
    // The tray is dealt every few moves: parse each tier's ratio once, not at every deal.
    static const std::string kNoTier;
    const std::string& key = found ? found->ratio : kNoTier;
    const std::size_t noTierSize = static_cast<std::size_t>(std::max(0, ShapeCount()));
    const std::vector<int>* cached = nullptr;
    for (const ParsedTier& t : parsedTiers_)
        if (t.found == (found != nullptr) && t.ratio == key && (found || t.percentages.size() == noTierSize))
            cached = &t.percentages;
    if (!cached) {
        if (parsedTiers_.size() >= 16) parsedTiers_.clear();
        parsedTiers_.push_back(
            {found != nullptr, key,
             found ? ParsePercentages(SplitRatio(found->ratio)) : std::vector<int>(noTierSize, 0)});
        cached = &parsedTiers_.back().percentages;
    }
    const std::vector<int>& percentages = *cached;

    std::array<int, 3> ids{};
    bool limitedDrawn = false;
    for (int& id : ids) {
        id = Draw(percentages, Roll());
        // Ends: a roll of 0 always gives shape 1, as no percentage is negative.
        if (limitedDrawn)
            while (id == kLimitedShape) id = Draw(percentages, Roll());
        if (id == kLimitedShape) limitedDrawn = true;
    }
    return ids;
}

int GameConfigManager::GetID(const std::vector<std::string>& arrRatio) const {
    return GetID(arrRatio, Roll());
}

int GameConfigManager::GetID(const std::vector<std::string>& arrRatio, int r) const {
    return Draw(ParsePercentages(arrRatio), r);
}

void GameConfigManager::OnEnable() {
    Quillnet::QnHttpResponseEvent::onGetGameConfig.Add(this, &GameConfigManager::OnReceiveRemoteConfig);
}

void GameConfigManager::OnDisable() {
    Quillnet::QnHttpResponseEvent::onGetGameConfig.Remove(this, &GameConfigManager::OnReceiveRemoteConfig);
}

}  // namespace Game
