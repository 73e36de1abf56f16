#pragma once
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/core/List.h"
#include "engine/record/Record.h"
#include "framework/data/DataBase.h"

namespace Quillnet {

// What the device knows of the player's server account. The server's values win whenever a reply carries
// them; the balance is also raised locally by credited envelopes.
struct QnUserData : TarnFramework::DataRecord<QnUserData> {
    int32_t playerId = 0;
    std::string openId;  // non-empty once a WeChat account is bound
    std::string nickname;
    std::string avatarUrl;
    int32_t loginDay = 0;
    int32_t continuousLoginDay = 0;
    int32_t videoNum = 0;
    int32_t totalCash = 0;                 // fen
    int32_t totalPay = 0;                  // fen withdrawn in total
    int32_t maxLevel = 0;                  // the uploaded cumulative score
    engine::List<int32_t> withdrawRecord;  // 1 per withdrawal option already taken, by option position

    static constexpr auto Fields() {
        using D = QnUserData;
        return std::make_tuple(
            engine::Field("playerId", &D::playerId), engine::Field("openId", &D::openId),
            engine::Field("nickname", &D::nickname), engine::Field("avatarUrl", &D::avatarUrl),
            engine::Field("loginDay", &D::loginDay),
            engine::Field("continuousLoginDay", &D::continuousLoginDay),
            engine::Field("videoNum", &D::videoNum), engine::Field("totalCash", &D::totalCash),
            engine::Field("totalPay", &D::totalPay), engine::Field("maxLevel", &D::maxLevel),
            engine::Field("withdrawRecord", &D::withdrawRecord));
    }
};

}  // namespace Quillnet
