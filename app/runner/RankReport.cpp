/*
 * Reads the leaderboard popups out of the live scene and writes them as JSON. AddRankReport hands
 * Report to the Dump; Report finds each popup's copy through Pooled and reads its widgets through
 * TextOf and Shown, so most values come from labels and active flags, with the tabs' entry lists
 * beside them. A popup that has no pooled copy leaves its members out, but "rank" itself is still
 * written.
 */
#include "app/runner/RankReport.h"

#include <algorithm>

#include "app/art/RankArt.h"
#include "app/runner/Dump.h"
#include "engine/Engine.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/popups/PopupManager.h"
#include "game/rank/LeaderboardBase.h"
#include "game/rank/MyRankInfo.h"
#include "game/rank/MyWeeklyRewardPanel.h"
#include "game/rank/RankPanel.h"
#include "game/rank/RankSettlementBorder.h"

namespace app {
namespace {

using engine::Json;

// A label that isn't set reads as empty text, so a partly wired popup can still be reported.
std::string TextOf(const engine::Ref<engine::Text>& t) {
    return t ? t->text : std::string();
}

// Takes the parents into account: an active object under an inactive one is not shown.
bool Shown(const engine::GameObject* obj) {
    return obj && obj->activeInHierarchy();
}

// The popup's pooled copy on the dialog layer (the registry keeps an inactive prototype of each template);
// it stays there, inactive, once closed.
template <class T>
T* Pooled() {
    auto* popups = TarnFramework::PopupManager::Instance();
    // Without a popup manager or a dialog canvas the layer is null; the loop then matches nothing,
    // so a parentless object isn't taken for the pooled copy.
    engine::Transform* layer = popups && popups->dialogCanvas ? popups->dialogCanvas->transform() : nullptr;
    for (T* popup : engine::Engine::Current().FindObjectsOfType<T>(true))
        if (layer && popup->transform()->parent() == layer) return popup;
    return nullptr;
}

// A row as the player reads it: the medal or the rank text, the name, the value, and whose picture.
Json Row(const Game::RankItem& row) {
    const bool medal = Shown(row.rankIcon ? row.rankIcon->gameObject() : nullptr);
    // An active medal icon replaces the rank text: a row with data index 2 reads "medal 2".
    // Without data there is no index to name, so the label's text is used.
    Json out{
        {"rank", medal && row.data() ? "medal " + std::to_string(row.data()->index) : TextOf(row.rankLabel)},
        {"name", TextOf(row.playerNameLabel)},
        {"value", TextOf(row.numLabel)}};
    if (row.avatar) {
        // Compares the texture itself with the shared default picture; no texture at all counts as
        // the default too.
        const bool fallback = !row.avatar->texture || row.avatar->texture == RankArt::Get().defaultAvatar;
        out["avatar"] = fallback ? "default" : "downloaded";
    }
    return out;
}

Json Tab(const Game::LeaderboardBase* tab) {
    if (!tab) return Json();
    Json page = Json::array();
    for (const auto& e : tab->otherDatas) {
        // Keeps the report short: a tab with 20 entries gives "entries" 20 but only the first 3 in
        // "top".
        if (page.size() == 3) break;
        page.push_back({{"index", e.index}, {"name", e.nickName}, {"value", e.value}});
    }
    return {{"shown", Shown(tab->gameObject())}, {"entries", tab->otherDatas.size()}, {"top", page}};
}

// The rows of the shown tab on screen, top first (recycled rows are in no particular order in the tree).
Json VisibleRows(const Game::RankPanel& panel) {
    std::vector<std::pair<float, const Game::RankItem*>> rows;
    for (Game::RankItem* row : engine::Engine::Current().FindObjectsOfType<Game::RankItem>()) {
        // The own strip is a RankItem too and is reported as "own", so it must not appear among
        // the rows. Rows without data and rows of a hidden tab are dropped here as well.
        if (row == panel.myRankInfo.get() || !row->data() || !Shown(row->gameObject())) continue;
        if (!row->transform()->IsChildOf(panel.transform())) continue;
        if (const auto centre = engine::FindUiObjectScreenCenter(row->gameObject()))
            rows.emplace_back(centre->y, row);
    }
    // Screen y grows upwards here, so the largest comes first: centres 300, 500, 400 are listed as
    // 500, 400, 300. The stable sort keeps rows of equal height in the order they were found.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    Json out = Json::array();
    for (const auto& [y, row] : rows) out.push_back(Row(*row));
    return out;
}

void Report(Json& out) {
    Json rank = Json::object();
    if (const auto* panel = Pooled<Game::RankPanel>()) {
        // A closed popup gives false here, yet the members below are still filled from what its
        // widgets hold.
        rank["open"] = Shown(panel->gameObject());
        rank["tabs"] = {{"weekly", Tab(panel->weeklyLeaderboard.get())},
                        {"bestScore", Tab(panel->bestLeaderboard.get())},
                        {"withdraw", Tab(panel->withdrawLeaderboard.get())}};
        rank["rows"] = VisibleRows(*panel);
        if (const auto* strip = panel->myRankInfo.get()) {
            Json own = Row(*strip);
            own["login"] = Shown(strip->loginBtn.get());
            rank["own"] = own;
        }
        for (const auto* card :
             engine::Engine::Current().FindObjectsOfType<Game::MyWeeklyRewardPanel>(true)) {
            // The search covers the whole scene, inactive cards included, so cards outside this
            // panel are skipped.
            if (!card->transform()->IsChildOf(panel->transform())) continue;
            rank["card"] = {{"rank", TextOf(card->rankLabel)},
                            {"reward", TextOf(card->rewardLabel)},
                            {"weekEnds", TextOf(card->timeLabel)},
                            {"claimEnds", TextOf(card->rewardTimeLabel)},
                            {"claim", Shown(card->getBtn.get())}};
        }
    }
    if (const auto* settlement = Pooled<Game::RankSettlementBorder>()) {
        const bool medal = Shown(settlement->icon ? settlement->icon->gameObject() : nullptr);
        // Texts whose widgets are hidden are reported as empty, so a label left over from an
        // earlier result is not taken for the current one.
        rank["settlement"] = {
            {"open", Shown(settlement->gameObject())},
            {"medal", medal},
            {"rank", medal ? "" : TextOf(settlement->rankLabel)},
            {"reward",
             Shown(settlement->rewardGroup.get()) ? TextOf(settlement->rewardLabel) : std::string()},
            {"noReward", Shown(settlement->noRewardLabel.get())}};
    }
    out["rank"] = rank;
}

}  // namespace

void AddRankReport(Dump& dump) {
    dump.Add(Report);
}

}  // namespace app
