#pragma once
// Reply envelopes. Success is "ec" 0; a failure has a non-zero "ec", a "msg" for people and, for the
// refusals the client maps to messages, a "status" code text.
#include <string>
#include <string_view>

#include "devserver/Json.h"

namespace devserver {

enum class ErrorCode {
    kBadRequest = 1,     // not JSON, not an object, a missing or wrongly typed member, a bad value
    kUnknownAction = 2,  // no such action
    kUnknownPlayer = 3,  // "playerid" names no account
    kRefused = 4,        // a rule refused the action; "status" says which
    kServerError = 5,    // the storage failed
    kForbidden = 6,      // admin actions from a non-loopback peer, or admin disabled
};

Json OkReply();
Json ErrorReply(ErrorCode code, std::string_view message);
Json RefusalReply(std::string_view status, std::string_view message);

}  // namespace devserver
