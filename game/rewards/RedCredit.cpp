#include "game/rewards/RedCredit.h"

#include <algorithm>
#include <limits>

#include "framework/core/Debugger.h"
#include "framework/core/Utils.h"
#include "game/board/Saturating.h"
#include "game/data/UserGameDataManager.h"
#include "game/rewards/CashLedger.h"
#include "game/rewards/RedManager.h"
#include "game/screens/GameUIManager.h"
#include "game/screens/UIPublicManager.h"
#include "platform/TrackHelper.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"

namespace Game {
namespace {

using TarnFramework::Debugger;

Quillnet::QnUserData& Account() {
    return Quillnet::QnDataManager::Instance()->data;
}

void UploadBalance() {
    Quillnet::QnHttpRequest::RequestUploadData("totalcash", Account().totalCash, false);
}

void ReportBalance() {
    TrackHelper::CurrentCrush(Account().totalCash / 100.0);
}

// The envelope counts the amount up where the popup was, then packets fly to the balance display. Only the
// game screen has the effect; elsewhere the credit goes through without it.
void PlayEffect(engine::Transform* parent, int32_t amount) {
    if (UIPublicManager* effects = UIPublicManager::Instance())
        effects->ShowRedPackEffect(parent, amount, UIPublicManager::kToBalance);
}

// The balance after adding `amount`, and what of it was added.
int32_t AddToBalance(int32_t amount) {
    int32_t& balance = Account().totalCash;
    if (amount < 0) {
        Debugger::Log("RedCredit: a negative amount (" + std::to_string(amount) + " fen) pays nothing");
        amount = 0;
    }
    const int32_t before = balance;
    balance = SaturatingAdd(balance, amount);
    const int32_t added = balance - before;
    if (added != amount)
        Debugger::Log("RedCredit: the balance reached its 32-bit limit; " + std::to_string(amount - added) +
                      " of " + std::to_string(amount) + " fen not credited");
    CashLedger::Instance()->NoteCredit(before, balance);
    return added;
}

}  // namespace

int32_t RedCredit::Pay() const {
    Quillnet::QnUserData& account = Account();
    if (afterVideo) SaturatingIncrement(account.videoNum);
    if (claim == Claim::Online) RedManager::Instance()->RecordOnlineClaim();
    if (claim == Claim::OnlineCount) RedManager::Instance()->CountOnlineClaim();
    if (claim == Claim::Start) RedManager::Instance()->RecordStartClaim();
    const int32_t added = AddToBalance(amount);
    PlayEffect(effectParent, added);
    if (!deferUpload) UploadBalance();
    if (afterVideo) Quillnet::QnHttpRequest::RequestUploadVideoEvent();
    if (report == Report::Yuan) TrackHelper::GetRedPacket(added / 100.0, redType);
    if (report == Report::Fen) TrackHelper::GetRedPacket(added, redType);
    if (reportBalance && !deferUpload) ReportBalance();
    if (deferUpload) {
        // The HUD sends it; without a game screen it goes at once, so it is never dropped.
        GameUIManager* hud = GameUIManager::inst.get();
        const auto send = [report = reportBalance] {
            if (report) ReportBalance();
            UploadBalance();
        };
        if (hud)
            TarnFramework::Utils::DelayInvoke(hud, kDeferredUploadSeconds, send);
        else
            send();
    }
    Quillnet::QnDataManager::Instance()->Save();
    UserGameDataManager::Instance()->Save();
    return added;
}

}  // namespace Game
