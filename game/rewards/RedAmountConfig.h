#pragma once
#include <cstdint>
#include <tuple>

#include "engine/record/Record.h"

namespace Game {

// One row of an envelope amount table: a weighted range of fen, both ends included. Rows keep the order in
// which the configuration lists them.
struct RedAmountConfig {
    int32_t min = 0;
    int32_t max = 0;
    int32_t weight = 0;  // relative chance of this row

    bool operator==(const RedAmountConfig&) const = default;

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("min", &RedAmountConfig::min),
                               engine::Field("max", &RedAmountConfig::max),
                               engine::Field("weight", &RedAmountConfig::weight));
    }
};

}  // namespace Game
