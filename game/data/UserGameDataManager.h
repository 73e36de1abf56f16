#pragma once
#include "engine/json/Json.h"
#include "framework/data/DataSingleton.h"
#include "framework/data/TimeValue.h"
#include "game/data/UserGameData.h"

namespace Game {

// Owns the player record and keeps its scores and withdrawn total in step with the server.
class UserGameDataManager : public TarnFramework::DataSingleton<UserGameDataManager, UserGameData> {
  public:
    // Set by the HUD once the player data has arrived.
    static inline bool isGetPlayerData = false;

    UserGameData Default() override { return UserGameData{}; }
    // At application start, before the request layer: seeds the server account id while it is still 0.
    void Init() override;

    bool IsFinishTutorial() const { return data.tutorialStep > 0; }
    // A WeChat account is bound.
    bool IsLogin() const;

    int RefreshItemCount() const { return data.refreshItemCount; }
    void SetRefreshItemCount(int count) { data.refreshItemCount = count; }

    // Online envelopes taken today; a new day starts at 0. Writing stamps today too, so a write made
    // without a read first is not undone by the next read.
    int OnlineRedPackCount();
    void SetOnlineRedPackCount(int count);

    // Refresh videos still allowed today; a new day starts at the configured default.
    int RefreshVideoLimit();
    // Clamped to 0 .. the configured maximum; stamps today like the count above.
    void SetRefreshVideoLimit(int limit);

    bool OnlineMax();
    // Whole seconds left of the online envelope's cooldown, 0 .. the configured cooldown.
    int OnlineLeftTime() const;
    bool OnlineValid();

    void OnGetPlayerData(const engine::Json& obj);
    void OnWithdrawSuccess(int id);
    void OnRankWithdrawSuccess();

    // The delay before the rating invitation after a withdrawal, in game seconds.
    static constexpr float kCommentDelay = 4.0f;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static int ApplyDayRule(TarnFramework::TimeValue<int32_t>& counter, int resetValue);
    void TakeServerTotalPay();
    void InviteComment();
};

}  // namespace Game
