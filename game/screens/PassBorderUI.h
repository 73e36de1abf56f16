#pragma once
#include <optional>
#include <string>

#include "engine/scene/SkeletonAnimation.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "framework/popups/PopupBase.h"
#include "server/QnDataRecords.h"

namespace Game {

// The game-over screen: the score counting up, the best and weekly best, in the cash edition a rank tip and
// the progress toward the next withdrawal tier, the balance borrowed from the HUD, and the restart button.
class PassBorderUI : public TarnFramework::PopupBase {
  public:
    static constexpr float kScoreCountSeconds = 1;
    static constexpr float kScoreCountStep = 0.022f;
    static constexpr float kScoreAnimDelay = 1;
    static constexpr int kTopPercentScore = 15000;  // from here on the tip says "better than nearly all"
    static constexpr int kRankTipScore = 101;       // below this there is no tip
    static inline const std::string kRankTipFormat = "本次得分超越了<color=yellow>{0}%</color>玩家！";
    static inline const std::string kAlreadyTaken = "已领取，再来一局游戏吧~";

    engine::Ref<engine::Text> txtScore, txtTopScore, txtWeekTopScore;
    engine::Ref<engine::GameObject> newRecordAnim, newRecordAnim2;
    engine::Ref<engine::SkeletonAnimation> curScorePar;  // the sparkles played with the score animation
    engine::Ref<engine::GameObject> button;  // the controls, shown once the score animation has faded
    engine::Ref<engine::GameObject> tipRoot;
    engine::Ref<engine::RectTransform> rankTips;  // children: 0 new record, 1 top score, 2 percentage
    engine::Ref<engine::GameObject> btnRank;
    engine::Ref<engine::Slider> redEnvelope;
    engine::Ref<engine::Text> redSliderPercent;
    engine::Ref<engine::GameObject> redSliderFull;
    engine::Ref<engine::Text> txtRedPackCash;
    engine::Ref<engine::GameObject> btnRedEnvelope, btnRedEnvelopeGray;
    bool _isGet = false;
    std::optional<Quillnet::QnWithdrawConfig> _withdrawConfig;
    int32_t _index = -1;

    // The restart control.
    void Restart();
    // The envelope button.
    void AddRedPackCash();
    void RefreshRedPackStatus();
    void ShowScoreAnim();
    engine::Routine SetTextAlphaDown(engine::Ref<engine::Text> text);
    void ShowGetCashButton();
    void SetRankTips();

    // The share of players a score beats, in whole percent.
    static int RankTipPercent(int score);
    static std::string RankTipText(int score);
    // Progress toward a withdrawal tier from the videos watched beyond the tier before it: the first 30 %
    // of the videos fill the first half of the bar.
    struct Progress {
        bool full = false;
        float slider = 0;  // 0..1; kept as it was when full
        std::string text;
    };
    static Progress TierProgress(int videoNum, int tierLimit, int previousLimit);

  protected:
    void OnEnableProc() override;
    void OnDisableProc() override;

  private:
    engine::Routine DelayScoreAnim();
    void ReturnCash();

    engine::RoutineHandle _scoreAnim;
    engine::Ref<engine::GameObject> _scoreCopy;
    engine::Vec3 _cashPosition{};
};

}  // namespace Game
