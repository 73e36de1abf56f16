#pragma once
#include <array>
#include <optional>

#include "engine/core/Object.h"
#include "engine/render/Image.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/rank/RankType.h"
#include "server/QnDataRecords.h"

namespace Game {

// One leaderboard row: medal or rank, avatar, name and the ranked value. Rows are recycled by the list
// view, so a row only ever shows the avatar of the entry it holds: until that picture is at hand it shows
// the default one, and a download that finishes after the row moved on to another entry is only kept.
class RankItem : public engine::Component {
  public:
    RankType type = RankType::WEEKLY;
    engine::Ref<engine::UiImage> rankIcon;
    engine::ImageRef defaultAvatar;
    std::array<engine::SpriteRef, 3> rankSprites;  // medals for ranks 1 to 3
    engine::Ref<engine::RawImage> avatar;
    engine::Ref<engine::Text> rankLabel;
    engine::Ref<engine::Text> playerNameLabel;
    engine::Ref<engine::Text> numLabel;
    engine::Ref<engine::GameObject> weeklyIcon;
    engine::Ref<engine::GameObject> bestIcon;
    engine::Ref<engine::GameObject> redPackIcon;
    std::optional<Quillnet::QnRankData> _data;

    // Shows `data` as a row of leaderboard `t`; without data nothing changes.
    virtual void Init(RankType t, const Quillnet::QnRankData* data);
    const Quillnet::QnRankData* data() const { return _data ? &*_data : nullptr; }

    // The ranked value as the row shows it: yuan for the withdrawal board, else the number.
    static std::string ValueText(RankType t, int32_t value);

  protected:
    void OnEnable() override;
    void LoadAvatar();

  private:
    void ShowAvatar(engine::ImageRef image);
    void OnAvatarLoaded(int32_t playerId, const std::string& url, engine::ImageRef image,
                        const std::string& error);
};

}  // namespace Game
