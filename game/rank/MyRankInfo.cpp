/*
 * Shows the player's own rank entry and carries the login that leads to one. A click starts the
 * WeChat login; the login event stores the id and asks for the bind, a successful bind requests
 * just the own entry, and that reply runs Init again. The handlers are attached only between
 * OnEnable and OnDisable, so a disabled strip does not react to these events.
 */
#include "game/rank/MyRankInfo.h"

#include "framework/audio/AudioManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/rank/RankManager.h"
#include "platform/PlatformEvent.h"
#include "platform/PlatformManager.h"
#include "platform/TrackHelper.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"
#include "server/QnHttpResponseEvent.h"

namespace Game {

void MyRankInfo::Init(RankType t, const Quillnet::QnRankData* entry) {
    // The base goes first so that the not-logged-in text below has the last word on the name
    // label.
    RankItem::Init(t, entry);
    const bool offerLogin = !UserGameDataManager::Instance()->IsLogin() && t == RankType::WEEKLY;
    if (loginBtn) loginBtn->SetActive(offerLogin);
    if (info) info->SetActive(!offerLogin);
    if (offerLogin && playerNameLabel) playerNameLabel->text = kNotLoggedIn;
    ShowRankMark();
}

void MyRankInfo::ShowRankMark() {
    RankManager* ranks = RankManager::Instance();
    if (!upDown || !ranks) return;
    const RankStatus status = ranks->GetMyRankStatus();
    // The mark belongs to the weekly board; on the others it is hidden whatever the status.
    const bool shown = type == RankType::WEEKLY && status != RankStatus::NONE;
    upDown->gameObject()->SetActive(shown);
    if (!shown) return;
    const std::string name = status == RankStatus::UP ? "up" : "down";
    // Compared first so that a repeated Init does not restart a loop that is already playing.
    if (upDown->current() != name) upDown->SetAnimation(0, name, true);
}

void MyRankInfo::OnLoginClick() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    PlatformManager::Instance()->Login(LoginType::WECHAT);
}

void MyRankInfo::OnEnable() {
    RankItem::OnEnable();
    PlatformEvent::loginEvent.Add(this, &MyRankInfo::OnLogin);
    Quillnet::QnHttpResponseEvent::onBindWechatSuccess.Add(this, &MyRankInfo::OnBindWechatSuccess);
    Quillnet::QnDataManager::onGetRankData.Add(this, &MyRankInfo::OnGetRankData);
}

void MyRankInfo::OnDisable() {
    PlatformEvent::loginEvent.Remove(this, &MyRankInfo::OnLogin);
    Quillnet::QnHttpResponseEvent::onBindWechatSuccess.Remove(this, &MyRankInfo::OnBindWechatSuccess);
    Quillnet::QnDataManager::onGetRankData.Remove(this, &MyRankInfo::OnGetRankData);
}

void MyRankInfo::OnLogin(LoginType, const std::string& id) {
    if (id.empty()) return;  // the login did not go through
    // RequestBindWx takes no argument, so the id has to be stored before the call.
    Quillnet::QnDataManager::Instance()->data.openId = id;
    Quillnet::QnHttpRequest::RequestBindWx();
}

void MyRankInfo::OnBindWechatSuccess() {
    Quillnet::QnHttpRequest::RequestRankData(GetRankName(type), true);
    TrackHelper::Track("rank_bundle");
}

void MyRankInfo::OnGetRankData(bool onlyMe) {
    // Replies with a full page are left to LeaderboardBase, which calls Init itself.
    if (!onlyMe) return;
    const auto& mine = Quillnet::QnDataManager::Instance()->myRankDatas;
    const auto it = mine.find(GetRankName(type));
    if (it == mine.end()) return;
    const Quillnet::QnRankData entry = it->second;  // Init may lead to another reply being stored
    Init(type, &entry);
}

}  // namespace Game
