#pragma once
#include "engine/Engine.h"
#include "game/board/GameSaveData.h"
#include "game/flow/GameProcess.h"

namespace Game {

// Per-game state of the game scene: the process, revival or game over, best scores, move statistics.
class GameDataManager : public engine::Component {
  public:
    static inline engine::Ref<GameDataManager> inst;

    // The combo level of no combo, and how many drops in a row may clear nothing before it is lost.
    static constexpr int32_t kNoCombo = -1;
    static constexpr int32_t kDropsKeepingTheCombo = 2;

    static GameProcess gameProcess() { return _gameProcess; }
    // Also written into the saved game.
    static void SetGameProcess(GameProcess process);
    static GameSaveData& Data();

    float duration = 0;  // seconds since the game started
    int32_t noCrushCount = 0;
    int32_t _combo = 0;
    int32_t _comboMax = 0;

    void Inits();
    void CheckOver(bool hasEnableGroup, bool isGiveUp);
    void OnGameFail(bool isGiveUp);
    void RecordTheTop(bool isUpload);
    void AddScore(int value);
    void CalcCrushCount(int crushCount);
    void OnRevival();
    engine::Routine DelayRevivalBorder();
    engine::Routine DelayPassBorder(bool isGiveUp);

  protected:
    void Awake() override;
    void Update() override { duration += engine::Time::deltaTime(); }
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void ReportLeaving();
    static inline GameProcess _gameProcess = GameProcess::Gameing;
};

}  // namespace Game
