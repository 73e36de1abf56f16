#pragma once
#include "engine/Engine.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoardTypes.h"

namespace Game {

enum class ShowTipsType : int32_t { Over = 0 };

// The in-game HUD around the board: scores, the combo marker and the floating points. (Count-up, record
// banners, the balance and the refresh button come with the HUD work.)
class GameUIManager : public engine::Component {
  public:
    static inline engine::Ref<GameUIManager> inst;

    engine::Ref<engine::Text> curScore;
    engine::Ref<engine::Text> topScore;
    engine::Ref<engine::RectTransform> hudRoot;      // parent of the floating effects
    engine::TemplateRef crushCombo;                  // carries a CrushCombo with a child named "combo"
    engine::TemplateRef crushScore;                  // carries a CrushScore
    engine::Ref<engine::GameObject> refreshTopAnim;  // the new-best banner, when shown

    void Inits();
    void SetCurScore(int curScoreValue, int addScore);
    void ComboCrush(BlockColorType color);
    void RefreshScoreEffect() {}
    void ShowCrushScore(int num, engine::Vec3 pos, BlockColorType color);
    void RefreshHint() { refreshHintShown = true; }
    void CloseRefreshHint() { refreshHintShown = false; }
    void SetShowTips(ShowTipsType) { overTipShown = true; }

    int shownScore = 0;
    int lastAdd = 0;
    bool refreshHintShown = false;
    bool overTipShown = false;

  protected:
    void Awake() override { inst = this; }

  private:
    engine::GameObject* Spawn(const engine::TemplateRef& t);
    void Despawn(engine::GameObject* obj);
    // A world position (board space) as a position on the HUD.
    engine::Vec3 HudPoint(engine::Vec3 world) const;
    float HudUnitsPerWorldUnit() const;
    engine::Routine ComboRoutine(engine::Ref<engine::GameObject> combo, int score, BlockColorType color);
    engine::Routine FadeAndDestroy(engine::Ref<engine::GameObject> obj, engine::Ref<engine::Text> label);
};

}  // namespace Game
