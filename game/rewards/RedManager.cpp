/*
 * Decides whether the start and online envelopes may be claimed, draws their amounts and records
 * their claims. Cooldowns are kept as end times in the player record, and the seconds left are
 * worked out on every call. The recording methods do not call Save; RedCredit::Pay calls them
 * first and saves the record at its end.
 */
#include "game/rewards/RedManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "framework/time/TimeManager.h"
#include "game/board/Saturating.h"
#include "game/data/GameConfigManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/rewards/RedDraw.h"

namespace Game {
namespace {

UserGameDataManager& Users() {
    return *UserGameDataManager::Instance();
}

}  // namespace

const RedConfig& RedManager::Config() {
    return GameConfigManager::Instance()->data.redConfig;
}

// Truncates toward zero: 0.9 s left gives 0 and counts as ended, and 5.5 s past the end gives -5.
// The clamp comes before the cast because converting a double outside the int range is undefined.
int RedManager::SecondsLeft(engine::DateTime now, engine::DateTime end) {
    const double seconds = now.SecondsUntil(end);
    if (std::isnan(seconds)) return 0;
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(seconds), lo, hi));
}

bool RedManager::IsNuserRedEnable() const {
    return Config().nuserRedSwitch;
}

bool RedManager::IsStartRedValid() const {
    return Config().startRedSwitch && StartRedCd() <= 0;
}

// With onlineRedMax at 0, a count of 0 already fails.
bool RedManager::IsOnlineRedValid() const {
    return OnlineRedCd() <= 0 && Users().OnlineRedPackCount() < Config().onlineRedMax;
}

int RedManager::StartRedCd() const {
    return SecondsLeft(TarnFramework::TimeManager::Now(), Users().data.startRedCdEnd);
}

int RedManager::OnlineRedCd() const {
    return SecondsLeft(TarnFramework::TimeManager::Now(), Users().data.onlineRedPackTimeEnd);
}

int RedManager::GetOnlineRedCd() const {
    return std::max(0, OnlineRedCd());
}

// Picks a row by weight, then an amount within it. With weights 10, 30 and 60, a roll of 35 skips
// the first row and lands in the second, since 10 < 35 <= 40.
int RedManager::GetRedAmount(const engine::List<RedAmountConfig>& configs) const {
    int64_t total = 0;
    for (const RedAmountConfig& row : configs) total += row.weight;
    // An empty table or all-zero weights give a roll of 1 that no row matches, so the result is 0.
    const int64_t r = total <= 0 ? 1 : RedDraw::Inclusive(1, total);
    int64_t sum = 0;
    for (const RedAmountConfig& row : configs) {
        if (sum < r && r <= sum + row.weight)
            return static_cast<int>(RedDraw::Inclusive(row.min, std::max(row.min, row.max)));
        sum += row.weight;
    }
    return 0;
}

int RedManager::GetStartRedAmount() const {
    return GetRedAmount(Config().startRedAmountConfigs);
}

int RedManager::GetOnlineRedAmount() const {
    return GetRedAmount(Config().onlineRedAmountConfigs);
}

// Weights are ignored, so a row that can never be drawn may still set the headline.
std::optional<int32_t> RedManager::Headline(const engine::List<RedAmountConfig>& configs) {
    std::optional<int32_t> best;
    for (const RedAmountConfig& row : configs)
        if (!best || row.max > *best) best = row.max;
    return best;
}

int RedManager::GetStartRedMax() const {
    return Headline(Config().startRedAmountConfigs).value_or(0);
}

int RedManager::GetOnlineRedMax() const {
    return Headline(Config().onlineRedAmountConfigs).value_or(0);
}

void RedManager::CountOnlineClaim() const {
    UserGameDataManager& users = Users();
    int32_t count = users.OnlineRedPackCount();
    SaturatingIncrement(count);
    users.SetOnlineRedPackCount(count);
}

void RedManager::RecordOnlineClaim() const {
    CountOnlineClaim();
    Users().data.onlineRedPackTimeEnd =
        engine::Engine::Current().DeviceNow().AddSeconds(Config().onlineRedCd);
}

void RedManager::RecordStartClaim() const {
    Users().data.startRedCdEnd = engine::Engine::Current().DeviceNow().AddSeconds(Config().startRedCd);
}

}  // namespace Game
