/*
 * Takes the server's account replies into the stored record and starts the requests that follow
 * from them. A login or bind reply sets the player id first and then asks for that account's data
 * and withdrawal settings. The player-data reply is walked key by key, and a number of the wrong
 * type is logged and leaves the old value in place. Listeners are told last, when the record has
 * been updated.
 */
#include "server/responses/AccountResponses.h"

#include "framework/core/Debugger.h"
#include "platform/PlatformDataHelper.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"
#include "server/QnHttpResponseEvent.h"
#include "server/QnJson.h"

namespace Quillnet {
namespace {

// This is a reference into the shared record, so writes show at once to its other readers. Of the
// functions here, only SetPlayerId also calls Save.
QnUserData& Account() {
    return QnDataManager::Instance()->data;
}

// A new account id is written at once: lost, it would make the server open yet another account.
void SetPlayerId(int32_t id) {
    // An unchanged id returns early, so a repeated login does not save again.
    if (Account().playerId == id) return;
    Account().playerId = id;
    QnDataManager::Instance()->Save();
}

void LogBadMember(std::string_view response, std::string_view member, const engine::Json& value) {
    TarnFramework::Debugger::Log(std::string(response) + ": \"" + std::string(member) +
                                 "\" has the wrong type (" + engine::DumpJson(value) +
                                 "); kept the old value");
}

}  // namespace

void LoginResponse::OnSuccess(const engine::Json& data) {
    QnHttpResponse::OnSuccess(data);
    const engine::Json* member = engine::FindMember(data, "playerid");
    // Without a usable id the follow-up requests are not made and onLoginSuccess is not raised.
    if (!member) return;
    const auto playerId = ServerInt(*member);
    if (!playerId) return LogBadMember(ClassName(), "playerid", *member);
    // The id has to be stored before the requests below, because MakeBasePostData reads it from
    // the record when it builds a body.
    SetPlayerId(*playerId);
    QnHttpRequest::RequestPlayerData();
    QnHttpRequest::RequestWithdrawConfig();
    QnHttpRequest::RequestRankWithdrawConfig();
    QnHttpRequest::RequestMyRankReward();
    QnHttpResponseEvent::onLoginSuccess.Invoke(*playerId);
}

void BindWechatResponse::OnSuccess(const engine::Json& data) {
    QnHttpResponse::OnSuccess(data);
    // An absent or null "oldPlayerid" means the current account stays, and a value of the wrong
    // type is logged. The bind event is raised in each case, after any switch of id.
    if (const engine::Json* member = engine::FindMember(data, "oldPlayerid")) {
        if (const auto oldId = ServerInt(*member)) {
            SetPlayerId(*oldId);
            QnHttpRequest::RequestPlayerData();
            QnHttpRequest::RequestWithdrawConfig();
            QnHttpRequest::RequestRankWithdrawConfig();
        } else if (!member->is_null()) {
            LogBadMember(ClassName(), "oldPlayerid", *member);
        }
    }
    QnHttpResponseEvent::onBindWechatSuccess.Invoke();
}

void GetPlayerDataResponse::OnSuccess(const engine::Json& data) {
    QnHttpResponse::OnSuccess(data);
    const engine::Json* values = engine::FindMember(data, "data");
    if (!values) return;
    if (!values->is_object()) return LogBadMember(ClassName(), "data", *values);
    QnUserData& account = Account();
    for (auto it = values->begin(); it != values->end(); ++it) {
        const std::string& key = it.key();
        const engine::Json& value = it.value();
        // Integer keys only point this at their field, and the code after the chain does the check
        // and the assignment once for all of them. It stays null for keys handled in their own
        // branch and for unknown keys.
        int32_t* number = nullptr;
        if (key == "nickname") {
            ApplyNickname(value);
        } else if (key == "avatarurl") {
            ApplyAvatar(value);
        } else if (key == "maxlevel") {
            number = &account.maxLevel;
        } else if (key == "loginday") {
            number = &account.loginDay;
        } else if (key == "continuousloginday") {
            number = &account.continuousLoginDay;
        } else if (key == "totalcash") {
            number = &account.totalCash;
        } else if (key == "videonum") {
            number = &account.videoNum;
        } else if (key == "openid") {
            if (value.is_string())
                account.openId = value.get<std::string>();
            else if (!value.is_null())
                LogBadMember(ClassName(), key, value);
        } else if (key == "withdrawalrecord") {
            const engine::Json* cash = engine::FindMember(value, "cash");
            if (!cash || !cash->is_array()) {
                LogBadMember(ClassName(), key, value);
                continue;
            }
            // Flags are gathered aside so that one bad entry cannot leave a half-updated record.
            // [1,0,"1"] is stored as 1, 0, 1; [1,0,"x"] clears the list, 0 differs from 3 and the
            // old record stays. An empty array passes as 0 == 0 and empties the record.
            std::vector<int32_t> flags;
            for (const engine::Json& flag : *cash) {
                if (auto n = ServerInt(flag)) {
                    flags.push_back(*n);
                } else {
                    LogBadMember(ClassName(), key, value);
                    flags.clear();
                    break;
                }
            }
            if (flags.size() == cash->size())
                account.withdrawRecord = engine::List<int32_t>(std::move(flags));
        }
        if (!number) continue;
        if (auto n = ServerInt(value))
            *number = *n;
        else
            LogBadMember(ClassName(), key, value);
    }
    QnHttpResponseEvent::onGetPlayerData.Invoke(*values);
}

// A non-empty platform name is the one kept, and it is uploaded when the server's differs or is
// missing. With no platform name the player becomes a guest named by id, such as 游客42, whatever
// the server sent, and nothing is uploaded.
void GetPlayerDataResponse::ApplyNickname(const engine::Json& serverName) {
    QnUserData& account = Account();
    const std::string server = serverName.is_string() ? serverName.get<std::string>() : std::string();
    const std::string platform = Game::PlatformDataHelper::GetNickname();
    if (!server.empty() && server == platform) {
        account.nickname = server;
    } else if (platform.empty()) {
        account.nickname = "游客" + std::to_string(account.playerId);
    } else {
        QnHttpRequest::RequestUploadData("nickname", platform, false);
        account.nickname = platform;
    }
}

// Works like ApplyNickname, but with no platform URL the record keeps its old avatar instead of
// getting a substitute.
void GetPlayerDataResponse::ApplyAvatar(const engine::Json& serverUrl) {
    QnUserData& account = Account();
    const std::string server = serverUrl.is_string() ? serverUrl.get<std::string>() : std::string();
    const std::string platform = Game::PlatformDataHelper::GetAvatarUrl();
    if (!server.empty() && server == platform) {
        account.avatarUrl = server;
    } else if (!platform.empty()) {
        account.avatarUrl = platform;
        QnHttpRequest::RequestUploadData("avatarurl", platform, false);
    }
}

}  // namespace Quillnet
