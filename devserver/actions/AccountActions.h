#pragma once
#include "devserver/actions/Action.h"

namespace devserver {

Json Login(ActionCall& call);             // "login"
Json BindWechat(ActionCall& call);        // "bindWxOpenid"
Json GetPlayerData(ActionCall& call);     // "getPlayerData"
Json UpdatePlayerData(ActionCall& call);  // "updatePlayerData"

}  // namespace devserver
