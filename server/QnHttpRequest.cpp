/*
 * Builds request bodies for the game server and pairs each with the response object that will
 * handle its outcome. An operation stops at once without a helper; otherwise it takes the common
 * members from Base, adds its own and passes both to QnServerManager through Send. The helper and
 * the window of recent uploads share one state object, which an engine reset empties, so Init has
 * to run again before anything more is sent.
 */
#include "server/QnHttpRequest.h"

#include "engine/core/StaticReset.h"
#include "server/QnDataManager.h"
#include "server/QnServerManager.h"
#include "server/responses/AccountResponses.h"
#include "server/responses/ConfigResponses.h"
#include "server/responses/RankResponses.h"
#include "server/responses/WithdrawResponses.h"

namespace Quillnet {
namespace {

struct CatalogueState {
    std::unique_ptr<QnRequestHelper> helper;
    std::deque<QnHttpRequest::Upload> uploads;
};

// Created on first use. The second static exists only for its initialiser, which registers the
// reset once however often this is called. A reset destroys the helper, so a pointer obtained from
// helper() must not be kept across it.
CatalogueState& State() {
    static CatalogueState state;
    static const bool registered = (engine::OnEngineReset([] { state = {}; }), true);
    (void)registered;
    return state;
}

// The common members, or null before Init (when nothing may be sent).
engine::Json Base(const std::string& action) {
    QnRequestHelper* helper = State().helper.get();
    return helper ? helper->MakeBasePostData(action) : engine::Json();
}

void Send(const engine::Json& body, std::shared_ptr<QnHttpResponse> response) {
    QnServerManager::Instance()->Request(body, std::move(response));
}

// JSON inside a JSON string, as the contract wants for "info" and "rankInfo".
std::string Text(const engine::Json& value) {
    return engine::DumpJson(value);
}

const std::string& OpenId() {
    return QnDataManager::Instance()->data.openId;
}

}  // namespace

// The helper must be stored first: the manager's Init sends requests straight away, and they would
// all be dropped at their helper check.
void QnHttpRequest::Init(std::unique_ptr<QnRequestHelper> helper) {
    State().helper = std::move(helper);
    QnDataManager::Instance()->Init();
}

void QnHttpRequest::Init() {
    Init(std::make_unique<QnRequestHelper>());
}

QnRequestHelper* QnHttpRequest::helper() {
    return State().helper.get();
}

const std::deque<QnHttpRequest::Upload>& QnHttpRequest::uploads() {
    return State().uploads;
}

// The check comes before Base in each operation, since without a helper Base returns a null value
// rather than a body.
void QnHttpRequest::RequestLogin() {
    if (!helper()) return;
    Send(Base("login"), std::make_shared<LoginResponse>());
}

void QnHttpRequest::RequestBindWx() {
    if (!helper()) return;
    engine::Json body = Base("bindWxOpenid");
    body["openid"] = OpenId();
    Send(body, std::make_shared<BindWechatResponse>());
}

void QnHttpRequest::RequestPlayerData() {
    if (!helper()) return;
    engine::Json body = Base("getPlayerData");
    body["info"] = Text(helper()->MakeUserRequestDatas());
    Send(body, std::make_shared<GetPlayerDataResponse>());
}

// The option id is used twice: the server gets it as "degree", and the response keeps it so that
// the outcome can be tied to the option.
void QnHttpRequest::RequestWithdraw(int id) {
    if (!helper()) return;
    engine::Json body = Base("withdraw");
    body["openid"] = OpenId();
    body["degree"] = id;
    body["type"] = "cash";
    Send(body, std::make_shared<WithdrawResponse>(id));
}

void QnHttpRequest::RequestWithdrawConfig() {
    if (!helper()) return;
    Send(Base("getWithdrawConfig"), std::make_shared<WithdrawConfigResponse>());
}

void QnHttpRequest::RequestWithdrawRecord() {
    if (!helper()) return;
    Send(Base("withdrawRecord"), std::make_shared<WithdrawRecordResponse>());
}

// For key "level", value 3 and isRank false the body gets "info" with the text {"level":3}; with
// isRank true the same text goes under "rankInfo".
void QnHttpRequest::RequestUploadData(const std::string& key, const engine::Json& value, bool isRank) {
    if (!helper()) return;
    engine::Json body = Base("updatePlayerData");
    engine::Json info = engine::Json::object();
    info[key] = value;
    body[isRank ? "rankInfo" : "info"] = Text(info);
    auto& uploads = State().uploads;
    uploads.push_back({key, value, isRank});
    // One entry is added per call, so dropping one is enough to hold the bound: the 33rd upload
    // pushes out the oldest and 32 remain.
    if (uploads.size() > kUploadWindow) uploads.pop_front();
    Send(body, std::make_shared<UploadUserDataResponse>());
}

// Uses the same action as RequestUploadData but names an event instead of sending a value, and is
// not noted in uploads().
void QnHttpRequest::RequestUploadVideoEvent() {
    if (!helper()) return;
    engine::Json body = Base("updatePlayerData");
    body["event"] = "videonum";
    Send(body, std::make_shared<UploadUserDataResponse>());
}

void QnHttpRequest::RequestRankData(const std::string& rankName, bool onlyMe) {
    if (!helper()) return;
    engine::Json body = Base("rankGet");
    body["rankName"] = rankName;
    body["info"] = Text(engine::Json::array({"nickname", "avatarurl"}));
    // The range is sent only when the page is wanted: 50 entries counted from 1, not from 0.
    if (!onlyMe) {
        body["beginIndex"] = 1;
        body["length"] = 50;
    }
    // The response is given the name and the flag because QnDataManager needs both to file the
    // reply under the right leaderboard and to decide whether to expect a page.
    Send(body, std::make_shared<RankDataResponse>(rankName, onlyMe));
}

void QnHttpRequest::RequestRankWithdrawConfig() {
    if (!helper()) return;
    Send(Base("getWeekRankWithdrawConfig"), std::make_shared<RankWithdrawConfigResponse>());
}

void QnHttpRequest::RequestMyRankReward() {
    if (!helper()) return;
    Send(Base("getWeekRankCanWithdrawData"), std::make_shared<RankRewardDataResponse>());
}

void QnHttpRequest::RequestRankWithdrawRecord() {
    if (!helper()) return;
    Send(Base("weekRankWithdrawRecord"), std::make_shared<RankWithdrawRecordResponse>());
}

// `sort` is the rank and travels as "rankIndex"; together with the leaderboard name and the record
// date it tells the server which prize is meant.
void QnHttpRequest::RequestRankWithdraw(const std::string& rankName, int sort,
                                        const std::string& recordDate) {
    if (!helper()) return;
    engine::Json body = Base("weekRankWithdraw");
    body["openid"] = OpenId();
    body["rankName"] = rankName;
    body["rankIndex"] = sort;
    body["recordDate"] = recordDate;
    Send(body, std::make_shared<RankWithdrawResponse>());
}

// `api` becomes the action name itself, so one operation covers "getLate", "getAdId" and others
// answered in the same way.
void QnHttpRequest::RequestCustomData(const std::string& api) {
    if (!helper()) return;
    Send(Base(api), std::make_shared<GetCustomDataResponse>());
}

void QnHttpRequest::RequestGameConfig() {
    if (!helper()) return;
    Send(Base("getGameConfig"), std::make_shared<GetGameConfigResponse>());
}

}  // namespace Quillnet
