#pragma once
#include "engine/Engine.h"
#include "game/board/BoardTypes.h"

namespace Game {

enum class ShowTipsType : int32_t { Over = 0 };

// The in-game HUD around the board. Its displays come with the HUD; the board and the flow call these.
class GameUIManager : public engine::Component {
public:
    static inline engine::Ref<GameUIManager> inst;
    engine::Ref<engine::GameObject> refreshTopAnim;  // the new-best banner, when shown

    void Inits() {}
    void SetCurScore(int curScore, int addScore) {
        shownScore = curScore;
        lastAdd = addScore;
    }
    void ComboCrush(BlockColorType) {}
    void RefreshScoreEffect() {}
    void RefreshHint() { refreshHintShown = true; }
    void CloseRefreshHint() { refreshHintShown = false; }
    void SetShowTips(ShowTipsType) { overTipShown = true; }

    int shownScore = 0;
    int lastAdd = 0;
    bool refreshHintShown = false;
    bool overTipShown = false;

protected:
    void Awake() override { inst = this; }
};

}  // namespace Game
