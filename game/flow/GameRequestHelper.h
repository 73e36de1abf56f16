#pragma once
#include "server/QnRequestHelper.h"

namespace Game {

// The game's request helper: also asks for the three leaderboard values of the player.
class GameRequestHelper : public Quillnet::QnRequestHelper {
  public:
    engine::Json MakeUserRequestDatas() override {
        engine::Json keys = QnRequestHelper::MakeUserRequestDatas();
        keys.push_back("weeklyBestScore");
        keys.push_back("bestScore");
        keys.push_back("totalPay");
        return keys;
    }
};

}  // namespace Game
