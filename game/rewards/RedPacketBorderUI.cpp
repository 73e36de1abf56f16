/*
 * Keeps one RedPacketItem per entry of the server's withdrawal list, an item's place in
 * packetItems being the tier it shows. MatchTierList brings the items in line with the list and
 * calls AddItem for the missing ones, which builds an item, places it and hands it its index
 * through Inits. While the screen is enabled it listens for logins and for new lists, and an
 * update callback rewrites the balance. A login stores the account id that the items test before
 * they send a withdrawal.
 */
#include "game/rewards/RedPacketBorderUI.h"

#include "framework/audio/AudioManager.h"
#include "framework/core/Debugger.h"
#include "framework/core/UpdateManager.h"
#include "framework/popups/PopupManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/rewards/RedPacketItem.h"
#include "game/rewards/RedPacketRecord.h"
#include "game/rewards/RedPacketRule.h"
#include "game/rewards/RedText.h"
#include "platform/AdManager.h"
#include "platform/PlatformEvent.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"

namespace Game {
namespace {

Quillnet::QnDataManager& Server() {
    return *Quillnet::QnDataManager::Instance();
}

}  // namespace

void RedPacketBorderUI::StartProc() {
    // One item per tier held now (a list that arrived since the opening already has its items).
    MatchTierList();
}

// Without a template or a content area nothing is built and packetItems stays as it was, so the
// next MatchTierList tries the same tiers again. Inits comes last because it fills in the item for
// the tier at `id`.
void RedPacketBorderUI::AddItem(int id) {
    if (!packetItem || !content) return;
    engine::GameObject* obj = packetItem->Instantiate(content->transform());
    auto* item = obj ? obj->GetComponent<RedPacketItem>() : nullptr;
    if (!item) return;
    obj->transform()->SetLocalPosition({0, 0, 0});
    obj->transform()->SetLocalScale(1);
    Place(item, id);
    packetItems.emplace_back(item);
    item->Inits(id);
}

// Anchors and pivot sit at the top centre, so going down the list means a negative offset: index 2
// lies at -304, and the content becomes 456 high to end just below it. The last item placed
// therefore decides the height.
void RedPacketBorderUI::Place(RedPacketItem* item, int index) {
    auto* rect = engine::RectTransform::Of(item->gameObject());
    rect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rect->pivot = {0.5f, 1};
    rect->SetAnchoredPosition({0, -kItemPitch * static_cast<float>(index)});
    if (content)
        content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical,
                                           kItemPitch * static_cast<float>(index + 1));
}

// `built` is taken before anything is added, so only the missing tiers get an item. With 3 items
// and 5 tiers, items 0 to 2 are refreshed and 3 and 4 are added; with 2 tiers, item 2 is hidden
// and kept for a longer list later.
void RedPacketBorderUI::MatchTierList() {
    const int tiers = static_cast<int>(Server().withdrawConfigs.size());
    const int built = static_cast<int>(packetItems.size());
    for (auto& item : packetItems) {
        if (!item) continue;
        const bool listed = item->_index < tiers;
        item->gameObject()->SetActive(listed);
        // A tier whose numbers changed shows the new ones (the item keeps its place in the list).
        if (listed && item->_isInit) item->Inits(item->_index);
    }
    for (int i = built; i < tiers; ++i) AddItem(i);
}

void RedPacketBorderUI::OnEnableProc() {
    PlatformEvent::loginEvent.Add(this, &RedPacketBorderUI::OnLogin);
    Quillnet::QnDataManager::onWithdrawConfigs.Add(this, &RedPacketBorderUI::MatchTierList);
    const int totalScore = UserGameDataManager::Instance()->data.totalScore;
    if (txtScore) txtScore->text = std::to_string(totalScore);
    Quillnet::QnHttpRequest::RequestUploadData("maxlevel", totalScore, false);
    // The callback holds a Ref and tests it, so it does nothing once the popup is gone. The `this`
    // passed along is the key by which OnDisableProc removes it.
    const engine::Ref<RedPacketBorderUI> self(this);
    TarnFramework::UpdateManager::Instance()->AddEvent(
        [self] {
            if (self) self->RefreshCash();
        },
        this);
    // Shows the balance at once instead of waiting for the first update callback.
    RefreshCash();
    // The first showing builds its items in StartProc, after this.
    if (!packetItems.empty()) MatchTierList();
    if (successAnim) successAnim->gameObject()->SetActive(false);
}

// Takes back the three registrations of OnEnableProc; left in place, they would pile up with each
// showing.
void RedPacketBorderUI::OnDisableProc() {
    PlatformEvent::loginEvent.Remove(this, &RedPacketBorderUI::OnLogin);
    Quillnet::QnDataManager::onWithdrawConfigs.Remove(this, &RedPacketBorderUI::MatchTierList);
    if (auto* updates = TarnFramework::UpdateManager::Instance()) updates->RemoveEvent(this);
}

void RedPacketBorderUI::OnPopAnimEnd() {
    AdManager::Instance()->ShowOptimizedInter(kInterstitial, true);
}

void RedPacketBorderUI::OnLogin(LoginType /*type*/, const std::string& id) {
    // A cancelled or failed login answers without an id; an empty one would read as "not logged in" anyway.
    if (id.empty()) {
        TarnFramework::Debugger::Log("RedPacketBorderUI: login answered without an id; nothing bound");
        return;
    }
    // The bind request takes no id, so the id is stored in the account before the request goes
    // out. From here on GetCash gets past its login step.
    Server().data.openId = id;
    Server().Save();
    Quillnet::QnHttpRequest::RequestBindWx();
    for (auto& item : packetItems)
        if (item) {
            item->RefreshButton();
            item->RefreshStatus();
        }
}

void RedPacketBorderUI::RefreshCash() {
    if (txtMoney) txtMoney->text = RedText::Fixed2(Server().data.totalCash);
}

void RedPacketBorderUI::OnRedPacketRecord() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    TarnFramework::PopupManager::Instance()->Show<RedPacketRecord>();
}

void RedPacketBorderUI::OnRuleBtnClick() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    TarnFramework::PopupManager::Instance()->Show<RedPacketRule>();
}

// OnEnableProc leaves the animation's object inactive, so it is switched on before the animation
// is set. Nothing hides it again until the next showing.
void RedPacketBorderUI::PlaySuccess() {
    if (!successAnim) return;
    successAnim->gameObject()->SetActive(true);
    successAnim->SetAnimation(0, "animation", false);
}

}  // namespace Game
