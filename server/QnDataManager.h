#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/json/Json.h"
#include "framework/data/DataSingleton.h"
#include "server/QnDataRecords.h"
#include "server/QnUserData.h"

namespace Quillnet {

// What the client knows of the player's server account: the persisted record, and for this run the
// withdrawal options and records, the leaderboards, the prize tables and the claimable prizes. Listens to
// the reply events while active and raises its own for the screens.
class QnDataManager : public TarnFramework::DataSingleton<QnDataManager, QnUserData> {
  public:
    std::vector<QnWithdrawConfig> withdrawConfigs;
    std::vector<QnWithdrawRecord> withdrawRecords;
    std::map<std::string, QnRankData> myRankDatas;
    std::map<std::string, std::vector<QnRankData>> rankDatas;
    std::map<std::string, std::vector<QnRankWithdrawConfig>> rankWithdrawConfigs;
    std::vector<QnRankWithdrawRecord> rankWithdrawRecords;
    std::vector<QnRankRewardData> myRewards;

    static inline engine::Event<> onWithdrawConfigs;
    static inline engine::Event<> onWithdrawRecords;
    static inline engine::Event<> onRankWithdrawConfigs;
    static inline engine::Event<> onRankWithdrawRecords;
    static inline engine::Event<bool> onGetRankData;  // only-me
    static inline engine::Event<> onGetMyRankReward;

    QnUserData Default() override { return QnUserData{}; }
    // Sends the start-up requests: "login", "getLate", "getAdId", "getGameConfig".
    void Init() override;

    void OnWithdrawConfig(const engine::Json& obj);
    void OnWithdrawRecord(const engine::Json& arr);
    void OnGetRankData(const engine::Json& reply, const std::string& rankName, bool onlyMe);
    void OnRankWithdrawConfig(const engine::Json& obj);
    void OnRankWithdrawRecord(const engine::Json& arr);
    void OnGetRankRewardData(const engine::Json& arr);
    void OnGetCustomData(const engine::Json& reply);
    // New platform data: a changed nickname or avatar is stored and uploaded.
    void OnSetCustomData();

    bool IsWithdrawn(int index) const;
    int GetWithdrawVideoLimit(int id) const;
    // -1 outside the options or not yet unlocked by videos, 0 already withdrawn, 1 available.
    int GetWithdrawStatus(int index) const;
    // The first option not yet withdrawn, or null.
    const QnWithdrawConfig* GetCurWithdrawConfig() const;
    bool AnyValidWithdraw(int limit) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    static inline const bool resetRegistered_ = (engine::OnEngineReset([] {
                                                     onWithdrawConfigs.Clear();
                                                     onWithdrawRecords.Clear();
                                                     onRankWithdrawConfigs.Clear();
                                                     onRankWithdrawRecords.Clear();
                                                     onGetRankData.Clear();
                                                     onGetMyRankReward.Clear();
                                                 }),
                                                 true);
};

}  // namespace Quillnet
