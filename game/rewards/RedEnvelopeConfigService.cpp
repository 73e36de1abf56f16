#include "game/rewards/RedEnvelopeConfigService.h"

#include "game/rewards/RedDraw.h"
#include "server/QnDataManager.h"

namespace Game {
namespace {

// A band pays [min, max - 1]; a band whose top is not above its bottom pays its bottom.
int Band(int32_t min, int32_t max) {
    return static_cast<int>(RedDraw::Inclusive(min, int64_t{max} - 1));
}

}  // namespace

int RedEnvelopeConfigService::GetRedValue() const {
    const double p = static_cast<double>(RedDraw::Inclusive(0, 9999)) / 100;  // 0.00 .. 99.99
    if (static_cast<double>(config.percentC) > p) return Band(config.minC, config.maxC);
    if (Quillnet::QnDataManager::Instance()->data.totalCash == 0 || p < static_cast<double>(config.percentB))
        return Band(config.minB, config.maxB);
    return Band(config.minA, config.maxA);
}

}  // namespace Game
