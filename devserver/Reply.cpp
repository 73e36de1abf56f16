/*
 * Builds the JSON envelopes for success, error and refusal replies; members print in the order
 * they are set here, and a refusal always carries the kRefused code.
 */
#include "devserver/Reply.h"

namespace devserver {

Json OkReply() {
    Json reply = Json::object();
    reply["ec"] = 0;
    return reply;
}

Json ErrorReply(ErrorCode code, std::string_view message) {
    Json reply = Json::object();
    reply["ec"] = static_cast<int>(code);
    reply["msg"] = message;
    return reply;
}

Json RefusalReply(std::string_view status, std::string_view message) {
    Json reply = Json::object();
    reply["ec"] = static_cast<int>(ErrorCode::kRefused);
    reply["status"] = status;
    reply["msg"] = message;
    return reply;
}

}  // namespace devserver
