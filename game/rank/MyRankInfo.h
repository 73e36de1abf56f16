#pragma once
#include <string>

#include "engine/scene/SkeletonAnimation.h"
#include "game/rank/RankItem.h"
#include "platform/LoginType.h"

namespace Game {

// The strip with the player's own entry under a leaderboard. Before the player has bound WeChat, the weekly
// board offers the login instead (only bound players are ranked there); after the bind it asks for the own
// entry at once.
class MyRankInfo : public RankItem {
  public:
    static constexpr const char* kNotLoggedIn = "尚未登录，未参与排名";

    engine::Ref<engine::GameObject> loginBtn;
    engine::Ref<engine::GameObject> info;
    engine::Ref<engine::GameObject>
        loadAvatarBtn;  // the own avatar: while not bound, it starts the login too
    engine::Ref<engine::SkeletonAnimation> upDown;

    void Init(RankType t, const Quillnet::QnRankData* data) override;
    // The login button: a WeChat login.
    void OnLoginClick();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void OnLogin(LoginType loginType, const std::string& id);
    void OnBindWechatSuccess();
    void OnGetRankData(bool onlyMe);
    void ShowRankMark();
};

}  // namespace Game
