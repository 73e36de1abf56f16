/*
 * Builds the common part of a request body and the list of player-data keys to ask for. The body
 * is made from the stored account record, the application and the platform at the moment of the
 * call.
 */
#include "server/QnRequestHelper.h"

#include "engine/core/Application.h"
#include "framework/core/Debugger.h"
#include "platform/PlatformDataHelper.h"
#include "server/QnDataManager.h"

namespace Quillnet {

int64_t QnRequestHelper::VersionNumber(const std::string& version) {
    int64_t number = 0;
    int digits = 0;
    for (char c : version) {
        if (c == '.') continue;
        // 18 digits always fit; a longer or malformed version would only send a wrong number.
        if (c < '0' || c > '9' || ++digits > 18) {
            TarnFramework::Debugger::Log("application version \"" + version +
                                         "\" is not digits and dots; sending 0");
            return 0;
        }
        // Dots are skipped and the digits joined: "1.10.2" goes 1, 11, 110, 1102. An empty version
        // gives 0 with no log line.
        number = number * 10 + (c - '0');
    }
    return number;
}

engine::Json QnRequestHelper::MakeBasePostData(const std::string& action) {
    engine::Json data = engine::Json::object();
    data["action"] = action;
    data["playerid"] = QnDataManager::Instance()->data.playerId;
    data["packagename"] = engine::Application::identifier();
    data["version"] = VersionNumber(engine::Application::version());
    data["channel"] = Game::PlatformDataHelper::GetChannel();
    return data;
}

engine::Json QnRequestHelper::MakeUserRequestDatas() {
    // GetPlayerDataResponse compares these exact lower-case names; a key it has no branch for is
    // passed over without a log line.
    return engine::Json::array({"nickname", "avatarurl", "totalcash", "videonum", "loginday",
                                "continuousloginday", "totalpay", "withdrawalrecord", "maxlevel", "openid"});
}

}  // namespace Quillnet
