#pragma once
#include <string>

#include "engine/json/Json.h"

namespace Quillnet {

// The members every request starts with, and the player-data keys to ask for. The game substitutes its
// own subclass to ask for more.
class QnRequestHelper {
  public:
    virtual ~QnRequestHelper() = default;
    // "action", "playerid", "packagename", "version" (the application version without its dots, as a
    // number) and "channel", in that order.
    virtual engine::Json MakeBasePostData(const std::string& action);
    virtual engine::Json MakeUserRequestDatas();

    // "1.2.3" gives 123 and "1.10.2" gives 1102; a version that is not digits and dots gives 0 (logged).
    static int64_t VersionNumber(const std::string& version);
};

}  // namespace Quillnet
