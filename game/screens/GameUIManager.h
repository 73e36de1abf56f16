#pragma once
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/json/Json.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/BoardTypes.h"

namespace Game {

// The end-of-game tip and the other tips of the tip container (values as stored).
enum class GameShowTipsType : int32_t {
    None = 1,
    Eliminate2 = 2,
    Eliminate3 = 3,
    EliminateMany = 4,
    Revival = 5,
    Over = 6,
};
using ShowTipsType = GameShowTipsType;

// The overlay of the game screen: the two scores with their count-up and record banners, the combo marker
// and floating points, the end-of-game tip, the balance with its button to the withdrawal screen, the
// settings button, and the refresh-pieces button with its stock of items.
class GameUIManager : public engine::Component {
  public:
    static inline engine::Ref<GameUIManager> inst;

    // The tip container's child that is the end-of-game tip.
    static constexpr int kOverTipIndex = 4;
    static constexpr float kScoreCountSeconds = 0.6f;
    static constexpr float kScoreCountStep = 0.05f;
    static constexpr float kItemDisplayInterval = 1;
    static inline const std::string kTutorialFirst = "请先完成引导！";
    static inline const std::string kRefreshLimitReached = "本局已达使用上限！";

    // The banners played in this game; copied to and from the saved game.
    bool isShowTopScoreAnim = false;
    bool isShowWeeklyTopScoreAnim = false;
    float _refreshTime = kItemDisplayInterval;

    // Scene data.
    engine::Ref<engine::RectTransform> hudRoot;  // "the HUD": parent of the effects it creates
    engine::Ref<engine::Text> topScore;
    engine::Ref<engine::Text> curScore;
    engine::Ref<engine::Text> txtCash;
    engine::Ref<engine::GameObject> cash;  // the balance group, a child of topInfo
    engine::Ref<engine::RectTransform> topInfo;
    engine::Ref<engine::Text> rotateItem;
    engine::Ref<engine::GameObject> refreshImgAdd;
    engine::Ref<engine::Button> refreshButton;
    engine::TemplateRef refreshIcon;  // with a child label named "count"
    engine::Ref<engine::ParticleSystem> refreshPar;
    engine::Ref<engine::SkeletonAnimation> refreshHint;
    engine::Ref<engine::SkeletonAnimation> startAnim;
    engine::TemplateRef refreshTopAnimTemplate;
    engine::TemplateRef refreshWeeklyTopAnimTemplate;
    engine::Ref<engine::GameObject> refreshTopAnim;        // the new-best banner, once created
    engine::Ref<engine::GameObject> refreshWeeklyTopAnim;  // the new-weekly-best banner, once created
    engine::Ref<engine::SkeletonAnimation> refreshTopNew;  // the new-best badge
    engine::Ref<engine::SkeletonAnimation> sgComboIdle;
    engine::Ref<engine::SkeletonAnimation> sgComboEffect;
    engine::Ref<engine::RectTransform> eliminateTrans;  // tips; child kOverTipIndex ends the game
    engine::TemplateRef crushCombo;                     // carries a CrushCombo with a child named "combo"
    engine::TemplateRef crushScore;                     // carries a CrushScore
    engine::Ref<engine::GameObject> redEnvelope;        // the envelope button's anchor
    engine::Ref<engine::GameObject> rankBtn;            // the leaderboard button's anchor

    void Inits();
    void SetCurScore(int score, int addScore);
    void ComboCrush(BlockColorType color);
    void RefreshScoreEffect();
    void ShowUIAfterCrush(BlockColorType color);
    void ShowCrushScore(int num, engine::Vec3 pos, BlockColorType color);
    void SetShowTips(GameShowTipsType tipsType);
    void RefreshHint();
    void CloseRefreshHint();
    bool refreshHintShown() const;
    void RefreshItem();
    void RefreshCash();
    void RefreshBlock();
    void GetCash();
    void OnSetting();
    void DelayUpload();
    void ForceFail();

    // A routine counting `txt` from startValue to targetValue (see CountUp); start it on a component.
    static engine::Routine NumAdd(engine::Ref<engine::Text> txt, int startValue, int targetValue,
                                  float maxDuration, float interval);
    // A routine that fades a label out step by step and then destroys (or recycles) its object.
    engine::Routine SetTextAlphaDown(engine::Ref<engine::Text> text);

    // The label text of a balance in fen ("f2": two decimals, no unit).
    static std::string CashText(int fen);

  protected:
    void Awake() override { inst = this; }
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    void OnGetPlayerData(const engine::Json& data);
    engine::Routine WaitPlayerData();
    void ShowNewBestBanner();
    void ShowWeeklyBanner();
    void CopyBannerFlags();
    engine::GameObject* MakeBanner(const engine::TemplateRef& t);
    void PlaceBadgeAtRest();
    engine::Routine TopNewRoutine();
    engine::Routine HideTipsAfter(float seconds);
    void ResetTips();
    void PopScore();
    // Apart from the move's straight path: made once, and acting only on a record run.
    [[gnu::noinline]] void MakeScorePop(engine::Transform* t);
    [[gnu::noinline]] void PassRecords(int score, int addScore);
    void CountLabel(engine::Ref<engine::Text> label, int from, int to, engine::RoutineHandle& running);
    void OnRefreshVideoWatched();
    void FlyItemIcon(int count);

    engine::GameObject* Spawn(const engine::TemplateRef& t);
    static void Despawn(engine::GameObject* obj);
    // A world position (board space) as a position on the HUD.
    engine::Vec3 HudPoint(engine::Vec3 world) const;
    float HudUnitsPerWorldUnit() const;
    // Screen pixels per canvas unit of the HUD.
    float CanvasScale() const;
    engine::Routine ComboRoutine(engine::Ref<engine::GameObject> combo, int score, BlockColorType color);

    engine::RoutineHandle _tipRoutine;
    engine::RoutineHandle _curCount, _topCount, _badgeRoutine;
    std::shared_ptr<engine::Tween> _scorePop;
};

}  // namespace Game
