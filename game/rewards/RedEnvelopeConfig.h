#pragma once
#include <cstdint>
#include <tuple>

#include "engine/record/Record.h"

namespace Game {

// The envelope bands of the older envelope popup, and the player record's daily limits.
struct RedEnvelopeConfig {
    int32_t redPacCoolDown = 0;  // seconds
    int32_t minA = 0;
    int32_t maxA = 0;    // bands draw from [min, max - 1] fen
    float percentA = 0;  // carried only
    int32_t minB = 0;
    int32_t maxB = 0;
    float percentB = 0;  // upper bound of the B range of the roll, in percent
    int32_t minC = 0;
    int32_t maxC = 0;
    float percentC = 0;  // chance of band C, in percent
    int32_t dailyMax = 10;
    int32_t startRedPackGameTime = 0;  // carried only
    int32_t refreshLimitDefault = 2;   // refresh videos allowed on a new day
    int32_t refreshLimitMax = 5;
    int32_t refreshLimitInterval = 120;  // carried only

    static constexpr auto Fields() {
        using D = RedEnvelopeConfig;
        return std::make_tuple(engine::Field("redPacCoolDown", &D::redPacCoolDown),
                               engine::Field("minA", &D::minA), engine::Field("maxA", &D::maxA),
                               engine::Field("percentA", &D::percentA), engine::Field("minB", &D::minB),
                               engine::Field("maxB", &D::maxB), engine::Field("percentB", &D::percentB),
                               engine::Field("minC", &D::minC), engine::Field("maxC", &D::maxC),
                               engine::Field("percentC", &D::percentC),
                               engine::Field("dailyMax", &D::dailyMax),
                               engine::Field("startRedPackGameTime", &D::startRedPackGameTime),
                               engine::Field("refreshLimitDefault", &D::refreshLimitDefault),
                               engine::Field("refreshLimitMax", &D::refreshLimitMax),
                               engine::Field("refreshLimitInterval", &D::refreshLimitInterval));
    }
};

}  // namespace Game
