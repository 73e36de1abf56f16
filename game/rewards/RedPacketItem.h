#pragma once
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/core/UpdateManager.h"
#include "server/QnDataRecords.h"

namespace Game {

// One withdrawal tier on the withdrawal screen: its amount, the progress of the videos it needs (counted
// from the previous tier's requirement, as the requirements are cumulative), and its withdraw button.
class RedPacketItem : public TarnFramework::UpdatableBehaviour {
  public:
    static constexpr const char* kTipVideos = "观看红包视频次数不够";
    static constexpr const char* kTipLoginDays = "登录天数不足{0}天";
    static constexpr const char* kTipScore = "最高分未达到{0}分";

    engine::Ref<engine::Button> btnGet;
    engine::Ref<engine::GameObject> btnGray;
    engine::Ref<engine::Slider> adSlider;
    engine::Ref<engine::Text> txtPercent;
    engine::Ref<engine::Text> txtCount;              // the tier's amount
    engine::Ref<engine::Text> txtLimit;              // what the tier asks for besides videos
    engine::Ref<engine::GameObject> imgIsGet;        // withdrawn stamp
    engine::Ref<engine::GameObject> imgIsGetSlider;  // full-bar marker

    int _index = -1;
    bool _isInit = false;
    Quillnet::QnWithdrawConfig _withdrawConfig;

    void Inits(int idx);
    void RefreshButton();
    void RefreshStatus();
    // The withdraw button.
    void GetCash();
    void OnWithdrawSuccess(int id);
    void OnUpdate() override;

    // Progress toward the tier's videos in percent (above 100 once passed, at or below 0 before the
    // previous tier's count): `videoNum` against the span from the previous tier's requirement to this
    // one's, the first 30 % of the span (truncated to whole videos) filling half the bar. An empty span is
    // 100 once reached.
    static double Progress(int videoNum, int previousLimit, int limit);
    // "登录天数不足{0}天" and the like with the number put in.
    static std::string WithNumber(const char* pattern, int value);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // The tier's position in the server's list, if it is still there.
    const Quillnet::QnWithdrawConfig* CurrentTier() const;
};

}  // namespace Game
