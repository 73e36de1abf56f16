/*
 * Supplies the tunable configuration and draws shape ids for the tray by weighted chance. While
 * the manager is enabled, an HTTP event delivers the server's JSON to OnReceiveRemoteConfig, which
 * replaces the whole record or leaves it untouched. GetWeight picks a score tier, parses its ratio
 * through a small cache and draws three ids; GetID makes the same draw from entries given by the
 * caller.
 */
#include "game/data/GameConfigManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/Engine.h"
#include "framework/core/Debugger.h"
#include "game/board/BlockGroupDataService.h"
#include "game/data/GameConfigDefault.h"
#include "game/data/ShapeMix.h"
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

// The first shape whose running sum reaches r. The last shape of the catalogue is never drawn.
int Draw(const std::vector<int>& percentages, int r) {
    const int shapes = ShapeCount();
    // Single entries may be as large as an int allows, so their sum is kept in 64 bits.
    int64_t sum = 0;
    for (int k = 0; k < shapes - 1 && k < static_cast<int>(percentages.size()); ++k) {
        sum += percentages[static_cast<std::size_t>(k)];
        // With "10,20" and more than two shapes, rolls 0 to 10 give shape 1, rolls 11 to 30 give
        // shape 2, and 31 to 99 fall through to kNoShape.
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
        TarnFramework::Debugger::Log("GameConfigManager: remote configuration rejected (" + error +
                                     "); keeping version " + data.version);
        return;
    }
    // The server's word stands, but a configuration that cannot deal pieces should not go unnoticed.
    if (const std::string problem = CheckShapeMix(received.blockTypeDatas, ShapeCount()); !problem.empty())
        TarnFramework::Debugger::Log("GameConfigManager: remote configuration " + received.version + ": " +
                                     problem);
    // Built before the move below, after which received.version can no longer be relied on.
    engine::Json property = engine::Json::object();
    property["config_version"] = received.version;
    TrackManager::Instance()->UserSet(property);
    data = std::move(received);
    data.DataChanged();
}

int GameConfigManager::GetNextShowAdScore(int showedScore) const {
    // Relies on ascending thresholds. With 100 and 300, a last advert at 100 gives 300, since an
    // equal score does not count.
    for (int score : data.gameAdScores)
        if (score > showedScore) return score;
    return kNoScore;
}

std::array<int, 3> GameConfigManager::GetWeight(int score) const {
    // The first tier in list order that reaches the score wins, so tiers must ascend by maxScore.
    // A score equal to maxScore still belongs to that tier.
    const BlockTypeData* found = nullptr;
    for (const BlockTypeData& tier : data.blockTypeDatas)
        if (tier.maxScore >= score) {
            found = &tier;
            break;
        }
    // The tray is dealt every few moves: parse each tier's ratio once, not at every deal.
    static const std::string kNoTier;
    const std::string& key = found ? found->ratio : kNoTier;
    // Above the last tier every chance is 0, so with two or more shapes only a roll of 0 deals
    // anything. This list is as long as the catalogue, hence the size test in the cache lookup.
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
        // Taken after push_back, because growing the vector can move its elements and leave an
        // earlier pointer dangling.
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
    // Parsed afresh on each call, so bad entries are logged each time, unlike in GetWeight.
    return Draw(ParsePercentages(arrRatio), r);
}

void GameConfigManager::OnEnable() {
    Quillnet::QnHttpResponseEvent::onGetGameConfig.Add(this, &GameConfigManager::OnReceiveRemoteConfig);
}

// Must name the same object and method as OnEnable, or the event would keep calling a disabled
// manager.
void GameConfigManager::OnDisable() {
    Quillnet::QnHttpResponseEvent::onGetGameConfig.Remove(this, &GameConfigManager::OnReceiveRemoteConfig);
}

}  // namespace Game
