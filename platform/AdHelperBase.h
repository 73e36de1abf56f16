#pragma once
#include <string>
#include <string_view>

namespace Game {

// Where advert requests go: the host layer, or a replacement. The On... hooks see every advert message
// after the advert manager has handled it.
class AdHelperBase {
  public:
    virtual ~AdHelperBase() = default;

    virtual bool IsBannerReady() = 0;
    virtual bool IsVideoReady() = 0;
    virtual void ShowColdSplash() = 0;
    virtual void ShowHotSplash() = 0;
    virtual void ShowBanner(int gravity) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowVideo(const std::string& situation) = 0;
    virtual void ShowOptimizedInter(const std::string& situation) = 0;
    virtual void ShowInterstitial(const std::string& situation) = 0;
    virtual void ShowVideoInterstitial(const std::string& situation) = 0;
    virtual void ShowNative(const std::string& situation) = 0;

    virtual void OnAdLoadStart(const std::string& /*type*/) {}
    virtual void OnAdLoadSuccess(const std::string& /*type*/) {}
    virtual void OnAdLoadFailed(const std::string& /*type*/) {}
    virtual void OnAdShow(const std::string& /*type*/) {}
    virtual void OnAdShowEnd(const std::string& /*type*/) {}
    virtual void OnAdClose(const std::string& /*type*/) {}
    virtual void OnAdClick(const std::string& /*type*/) {}

  protected:
    virtual std::string_view AndroidClass() const = 0;
};

}  // namespace Game
