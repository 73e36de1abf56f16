/*
 * Keeps the course of one game: its process state, score, combo and end. Inits opens or resumes a
 * game, AddScore and CalcCrushCount update the record during play, and CheckOver moves the state
 * from Gameing to Revival or Over. The end of a game records the best scores, schedules the result
 * popup and sends the figures to the server and the tracker. Leaving the app uploads the running
 * total as well.
 */
#include "game/flow/GameDataManager.h"

#include <algorithm>
#include <cmath>

#include "framework/audio/AudioManager.h"
#include "framework/popups/PopupManager.h"
#include "game/board/GameSaveDataManager.h"
#include "game/board/Saturating.h"
#include "game/data/GameConfigManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/rank/RankManager.h"
#include "game/screens/GameUIManager.h"
#include "game/screens/PassBorderUI.h"
#include "game/screens/RevivalBorderUI.h"
#include "platform/TrackHelper.h"
#include "platform/TrackManager.h"
#include "server/QnHttpRequest.h"

namespace Game {

void GameDataManager::Awake() {
    inst = this;
}

// The state lives both in this object and in the saved game. Changing it through here keeps the
// two equal, and Inits relies on the saved one at the next start.
void GameDataManager::SetGameProcess(GameProcess process) {
    _gameProcess = process;
    GameSaveDataManager::Instance()->data.gameProcess = process;
}

GameSaveData& GameDataManager::Data() {
    return GameSaveDataManager::Instance()->data;
}

void GameDataManager::Inits() {
    // A pending revival is forfeited; a finished game is never played on (a record of one may come from an
    // older build, which stored the board after the game had ended).
    const GameProcess saved = Data().gameProcess;
    // A record still in Gameing is kept and played on.
    if (saved == GameProcess::Revival || saved == GameProcess::Over)
        GameSaveDataManager::Instance()->ResetData();
    // Comes after the reset, so the record ends up in Gameing whatever the reset left there.
    SetGameProcess(GameProcess::Gameing);
    _combo = 0;
    _comboMax = 0;
    // The game-over event reports how long this game lasted.
    duration = 0;
}

void GameDataManager::CheckOver(bool hasEnableGroup, bool isGiveUp) {
    // Once the state is Revival or Over, further calls do nothing, so neither popup is scheduled
    // twice.
    if (gameProcess() != GameProcess::Gameing) return;
    const GameConfig& config = GameConfigManager::Instance()->data;
    // With reliveMax 1, a reliveCount of 0 allows a revival and 1 does not. Giving up skips the
    // offer.
    if (Data().curScore >= config.reliveScore && Data().reliveCount < config.reliveMax && !isGiveUp) {
        SetGameProcess(GameProcess::Revival);
        StartCoroutine(DelayRevivalBorder());
        return;
    }
    if (!hasEnableGroup) {
        SetGameProcess(GameProcess::Over);
        OnGameFail(isGiveUp);
    }
}

void GameDataManager::OnRevival() {
    StartCoroutine(DelayRevivalBorder());
}

engine::Routine GameDataManager::DelayRevivalBorder() {
    TarnFramework::AudioManager::Instance()->PlaySound("kGameOver");
    if (GameUIManager* hud = GameUIManager::inst.get()) hud->SetShowTips(ShowTipsType::Over);
    co_await engine::WaitSeconds{1.5f};
    TarnFramework::PopupManager::Instance()->Show<RevivalBorderUI>();
}

engine::Routine GameDataManager::DelayPassBorder(bool isGiveUp) {
    // A player who gave up gets the result at once, without the tip and the wait.
    if (!isGiveUp) {
        if (GameUIManager* hud = GameUIManager::inst.get()) hud->SetShowTips(ShowTipsType::Over);
        co_await engine::WaitSeconds{1.5f};
    }
    TarnFramework::PopupManager::Instance()->Show<PassBorderUI>();
}

void GameDataManager::OnGameFail(bool isGiveUp) {
    // Comes first because the bestScore tracked below must already include this game.
    RecordTheTop(true);
    StartCoroutine(DelayPassBorder(isGiveUp));
    UserGameData& user = UserGameDataManager::Instance()->data;
    Quillnet::QnHttpRequest::RequestUploadData("maxlevel", user.totalScore, false);
    TrackHelper::TotalScore(user.totalScore);
    TrackHelper::BestScore(user.bestScore);
    TrackHelper::TotalGame(1);
    const GameSaveData& save = Data();
    // The duration is sent in whole seconds, rounded down: 75.9 becomes 75.
    TrackHelper::GameOver(static_cast<int64_t>(std::floor(duration)), save.step, save.totalCrush,
                          save.lots_crush2, save.lots_crush3, save.lots_crush4, save.curScore,
                          save.refreshItem, save.reliveCount, user.gameCount < 2, _combo, _comboMax);
}

void GameDataManager::RecordTheTop(bool isUpload) {
    auto* users = UserGameDataManager::Instance();
    UserGameData& user = users->data;
    const int score = Data().curScore;
    bool raised = false;
    // An equal score passes this test but does not set `raised`. With a best of 500, another 500
    // is uploaded and saved at the end of a game, but causes no write during play.
    if (score >= user.bestScore) {
        raised = raised || score > user.bestScore;
        user.bestScore = score;
        if (isUpload) Quillnet::QnHttpRequest::RequestUploadData("bestScore", score, true);
    }
    // Tested apart from the all-time best, as a score can lead the week without beating the
    // record.
    if (score >= user.weeklyBest) {
        raised = raised || score > user.weeklyBest;
        user.weeklyBest = score;
        if (isUpload) {
            Quillnet::QnHttpRequest::RequestUploadData("weeklyBestScore", score, true);
            RankManager::UpdateLeaderboardNow = true;
            RankManager::Instance()->UpdateMyRank();
        }
    }
    // Written when a best score moved (or at the end of a game); an unchanged record need not hit the disk.
    if (raised || isUpload) users->Save();
}

// Raises the running total, which is uploaded as "maxlevel", and this game's score. Both saturate,
// since an overflow would turn them negative.
void GameDataManager::AddScore(int value) {
    auto& user = UserGameDataManager::Instance()->data;
    user.totalScore = SaturatingAdd(user.totalScore, value);
    Data().curScore = SaturatingAdd(Data().curScore, value);
}

void GameDataManager::CalcCrushCount(int crushCount) {
    GameSaveData& save = Data();
    if (crushCount != 0) {
        // Counts one for a clearing drop, whatever the size of crushCount, and is not reset by a
        // miss, unlike continueCrush.
        SaturatingIncrement(_combo);
        // No level lies below "none" (-1); a damaged record must not turn points negative.
        save.continueCrush = SaturatingAdd(std::max(save.continueCrush, kNoCombo), 1);
        // Misses have to come in a row to end the combo, so a clearing drop starts their count
        // again.
        noCrushCount = 0;
        // Levels start at 0: from -1 the first clearing drop gives 0 and the second 1, so a game
        // with single clears far apart reports a maximum of 0.
        if (save.continueCrush > _comboMax) _comboMax = save.continueCrush;
    } else {
        SaturatingIncrement(noCrushCount);
        // The comparison is strict: as many misses in a row as the constant says keep the level,
        // and the next one drops it to none.
        if (noCrushCount > kDropsKeepingTheCombo) save.continueCrush = kNoCombo;
    }
}

// Runs on pause and on quit, so it can run several times in a session. It sends the total as it
// stands, not an increase, so a repeat adds nothing.
void GameDataManager::ReportLeaving() {
    TrackManager::Instance()->Track("app_end");
    Quillnet::QnHttpRequest::RequestUploadData("maxlevel", UserGameDataManager::Instance()->data.totalScore,
                                               false);
}

void GameDataManager::OnApplicationPause(bool paused) {
    if (paused) ReportLeaving();
}

void GameDataManager::OnApplicationQuit() {
    ReportLeaving();
}

}  // namespace Game
