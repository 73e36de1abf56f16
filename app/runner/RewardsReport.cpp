/*
 * Reports the withdrawal screen and its record screen as JSON, taken from the widgets' texts and
 * active flags. AddRewardsReport hands Report to the Dump, and Report looks up each popup through
 * Pooled. The two parts are independent: a screen that isn't found leaves out its own members and
 * the other is still written.
 */
#include "app/runner/RewardsReport.h"

#include "app/runner/Dump.h"
#include "engine/Engine.h"
#include "framework/popups/PopupManager.h"
#include "game/rewards/RecoderItem.h"
#include "game/rewards/RedPacketBorderUI.h"
#include "game/rewards/RedPacketItem.h"
#include "game/rewards/RedPacketRecord.h"

namespace app {
namespace {

std::string TextOf(const engine::Ref<engine::Text>& t) {
    return t ? t->text : std::string();
}

// The order decides: a tier with both the withdrawn mark and the button active is "withdrawn".
// activeSelf ignores the parents, so the state reads the same while the screen is closed.
const char* TierState(const Game::RedPacketItem& item) {
    if (item.imgIsGet && item.imgIsGet->activeSelf()) return "withdrawn";
    if (item.btnGet && item.btnGet->gameObject()->activeSelf()) return "ready";
    return "locked";
}

// The popup's pooled copy on the dialog layer (the registry keeps an inactive prototype of each template).
template <class T>
T* Pooled() {
    auto* popups = TarnFramework::PopupManager::Instance();
    engine::Transform* layer = popups && popups->dialogCanvas ? popups->dialogCanvas->transform() : nullptr;
    for (T* popup : engine::Engine::Current().FindObjectsOfType<T>(true))
        if (popup->transform()->parent() == layer) return popup;
    return nullptr;
}

void Report(engine::Json& out) {
    engine::Json rewards = engine::Json::object();
    if (auto* screen = Pooled<Game::RedPacketBorderUI>()) {
        rewards["balance"] = TextOf(screen->txtMoney);
        engine::Json tiers = engine::Json::array();
        // Empty slots are skipped, so a position in "tiers" can be lower than the item's index in
        // packetItems.
        for (const auto& item : screen->packetItems)
            if (item)
                tiers.push_back({{"amount", TextOf(item->txtCount)},
                                 {"progress", TextOf(item->txtPercent)},
                                 {"state", TierState(*item)}});
        rewards["tiers"] = tiers;
    }
    if (auto* records = Pooled<Game::RedPacketRecord>(); records && records->content) {
        engine::Json lines = engine::Json::array();
        engine::Transform* content = records->content->transform();
        // Lines come out in child order, the order they have under the content object.
        for (int i = 0; i < content->childCount(); ++i) {
            engine::GameObject* obj = content->GetChild(i)->gameObject();
            auto* line = obj->GetComponent<Game::RecoderItem>();
            // A destroyed line can still hang under its parent, so it is left out along with
            // children that aren't record lines.
            if (!line || obj->IsDestroyed()) continue;
            lines.push_back({{"cash", TextOf(line->txtCash)},
                             {"status", TextOf(line->txtStatus)},
                             {"time", TextOf(line->txtTime)},
                             {"weekly", line->weeklyTag && line->weeklyTag->activeSelf()}});
        }
        rewards["recordLines"] = lines;
    }
    // Written even when neither popup was found, as an empty object.
    out["rewards"] = rewards;
}

}  // namespace

void AddRewardsReport(Dump& dump) {
    dump.Add(Report);
}

}  // namespace app
