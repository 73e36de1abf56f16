#pragma once
#include <cstdint>
#include <tuple>

#include "engine/core/List.h"
#include "engine/record/Record.h"
#include "game/rewards/RedAmountConfig.h"

namespace Game {

// The cash-reward rules of the game configuration. Amounts in fen, cooldowns in seconds.
struct RedConfig {
    static constexpr std::size_t kAmountRowsMax = 64;  // far more than a table uses; longer ones are cut

    bool nuserRedSwitch = false;
    int32_t nuserRedAmount = 0;   // claimed with a video; also the headline amount
    int32_t nuserTinyAmount = 0;  // claimed without a video
    bool startRedSwitch = false;
    int32_t startRedCd = 0;
    int32_t startRedMax = 0;  // carried only: the headline is the largest row of the table
    engine::List<RedAmountConfig> startRedAmountConfigs;
    int32_t onlineRedCd = 0;
    int32_t onlineRedMax = 0;  // claims per day
    engine::List<RedAmountConfig> onlineRedAmountConfigs;

    static constexpr auto Fields() {
        using D = RedConfig;
        return std::make_tuple(
            engine::Field("nuserRedSwitch", &D::nuserRedSwitch),
            engine::Field("nuserRedAmount", &D::nuserRedAmount),
            engine::Field("nuserTinyAmount", &D::nuserTinyAmount),
            engine::Field("startRedSwitch", &D::startRedSwitch), engine::Field("startRedCd", &D::startRedCd),
            engine::Field("startRedMax", &D::startRedMax),
            engine::Field("startRedAmountConfigs", &D::startRedAmountConfigs).AtMost(kAmountRowsMax),
            engine::Field("onlineRedCd", &D::onlineRedCd), engine::Field("onlineRedMax", &D::onlineRedMax),
            engine::Field("onlineRedAmountConfigs", &D::onlineRedAmountConfigs).AtMost(kAmountRowsMax));
    }
};

}  // namespace Game
