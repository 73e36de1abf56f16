/*
 * Fills a recycled leaderboard row and loads its avatar. Init copies the entry, sets icons and
 * texts at once, and then LoadAvatar takes the picture from RankAvatars or starts a fetch that
 * answers through OnAvatarLoaded. The copied entry ties the steps together: an answer is shown
 * only while the row still holds the same player and URL.
 */
#include "game/rank/RankItem.h"

#include "framework/core/Debugger.h"
#include "game/rank/RankAvatars.h"
#include "game/rank/RankTexts.h"

namespace Game {
namespace {

void Show(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace

std::string RankItem::ValueText(RankType t, int32_t value) {
    if (t == RankType::WITH_DRAW) return YuanText(value) + "元";
    return std::to_string(value);
}

void RankItem::Init(RankType t, const Quillnet::QnRankData* entry) {
    if (!entry) return;
    // Worked out before _data is overwritten. The URL counts too, so a player who changed pictures
    // also goes back to the default one first.
    const bool samePlayer =
        _data && _data->playerId == entry->playerId && _data->avatarUrl == entry->avatarUrl;
    _data = *entry;
    type = t;
    const int32_t rank = entry->index;
    // Ranks 1 to 3 use sprites 0 to 2. A missing sprite falls through to the number, so the place
    // is still readable.
    if (rank >= 1 && rank <= 3 && rankSprites[static_cast<std::size_t>(rank - 1)]) {
        if (rankIcon) {
            rankIcon->gameObject()->SetActive(true);
            rankIcon->sprite = rankSprites[static_cast<std::size_t>(rank - 1)];
            rankIcon->SetNativeSize();
        }
        if (rankLabel) rankLabel->gameObject()->SetActive(false);
    } else {
        if (rankIcon) rankIcon->gameObject()->SetActive(false);
        if (rankLabel) {
            rankLabel->gameObject()->SetActive(true);
            rankLabel->text = RankNumberText(rank, entry->value);
        }
    }
    Show(weeklyIcon, t == RankType::WEEKLY);
    Show(bestIcon, t == RankType::BEST_SCORE);
    Show(redPackIcon, t == RankType::WITH_DRAW);
    if (playerNameLabel) playerNameLabel->text = entry->nickName;
    if (numLabel) numLabel->text = ValueText(t, entry->value);
    // Another player's picture must not stay on the row while this one's is fetched.
    if (!samePlayer) ShowAvatar(defaultAvatar);
    // A row filled while inactive leaves the loading to OnEnable, which calls LoadAvatar when the
    // row is shown.
    if (isActiveAndEnabled()) LoadAvatar();
}

void RankItem::OnEnable() {
    LoadAvatar();
}

void RankItem::LoadAvatar() {
    if (!_data || _data->avatarUrl.empty()) {
        ShowAvatar(defaultAvatar);
        return;
    }
    if (engine::ImageRef cached = RankAvatars::Find(_data->playerId)) {
        ShowAvatar(cached);
        return;
    }
    // Not cancelled when the row is hidden or reused; the answer checks what the row holds by then.
    const int32_t playerId = _data->playerId;
    const std::string url = _data->avatarUrl;
    // The row may be gone when the answer comes, so the callback holds a Ref and tests it. The id
    // and URL are copies because _data may be replaced by then.
    engine::Ref<RankItem> self(this);
    RankAvatars::Fetch(playerId, url,
                       [self, playerId, url](engine::ImageRef image, const std::string& error) {
                           if (RankItem* row = self.get())
                               row->OnAvatarLoaded(playerId, url, std::move(image), error);
                       });
}

void RankItem::OnAvatarLoaded(int32_t playerId, const std::string& url, engine::ImageRef image,
                              const std::string& error) {
    if (!image) {
        if (error == engine::net::kNotAnImageError)
            TarnFramework::Debugger::Log("无法加载纹理数据");
        else
            TarnFramework::Debugger::Log("网络请求出错: " + error);
        return;  // the row keeps the picture it has
    }
    // Row refilled from player 7 to player 9: the answer for 7 fails this test and the row keeps
    // what it shows.
    if (_data && _data->playerId == playerId && _data->avatarUrl == url) ShowAvatar(std::move(image));
}

void RankItem::ShowAvatar(engine::ImageRef image) {
    if (avatar) avatar->texture = std::move(image);
}

}  // namespace Game
