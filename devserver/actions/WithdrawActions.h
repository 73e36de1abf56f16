/*
 * Declares the withdrawal handlers; each takes an ActionCall and returns its JSON reply.
 */
#pragma once
#include "devserver/actions/Action.h"

namespace devserver {

Json GetWithdrawConfig(ActionCall& call);  // "getWithdrawConfig"
Json Withdraw(ActionCall& call);           // "withdraw"
Json WithdrawRecord(ActionCall& call);     // "withdrawRecord"

}  // namespace devserver
