#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/host/HostReceiver.h"
#include "framework/core/SceneSingleton.h"
#include "platform/AdHelperBase.h"
#include "platform/AdMask.h"

namespace Game {

// The one place the game asks for adverts and the one receiver of the host's advert messages ("AdManager").
// A rewarded video pays only when the host reports it watched to the end; time-controlled interstitials
// keep their distance; a resume after an absence may show a splash advert.
class AdManager : public TarnFramework::SceneSingleton<AdManager>, public engine::HostReceiver {
  public:
    static engine::Event<> videoStartEvent;
    static engine::Event<> videoCloseEvent;
    static constexpr const char* kPauseTime = "pauseTime";
    // The least absence, in seconds of device time, after which a resume shows the splash advert.
    static constexpr double kHotSplashAbsence = 10;

    std::unique_ptr<AdHelperBase> _adHelper;
    std::function<void()> _videoCallback;
    bool _isBannerShowing = false;
    double _preAdTime = 0;  // game time of the last time-controlled interstitial
    float adCtrlTime = 30;
    bool isHotSplashValid = false;

    void Init() override;
    void Init(std::unique_ptr<AdHelperBase> ad);

    // The helper's answer; true without a helper.
    bool IsVideoReady();
    bool IsBannerReady();
    void ShowSplash();
    void ShowHotSplash();
    // `callback` is the reward: it runs when the host reports this video watched to the end (at once in the
    // editor), and at most once.
    void ShowVideo(const std::string& situation, std::function<void()> callback);
    void ShowBanner(bool isTop = false);
    void HideBanner();
    void ShowOptimizedInter(const std::string& situation, bool timeCtrl);
    void ShowInterstitial(const std::string& situation);
    void ShowInterstitial(float dt, const std::string& situation);
    void ShowVideoInterstitial(const std::string& situation);
    void ShowNative(const std::string& situation);
    void ShowNative(float dt, const std::string& situation);

    virtual void OnAdLoadStart(const std::string& type);
    virtual void OnAdLoadSuccess(const std::string& type);
    virtual void OnAdLoadFailed(const std::string& type);
    virtual void OnAdShow(const std::string& type);
    virtual void OnAdShowEnd(const std::string& type);
    virtual void OnAdClose(const std::string& type);
    virtual void OnAdClick(const std::string& type);

    bool ReceiveHostMessage(std::string_view method, const std::string& arg) override;

  protected:
    void OnAwake() override;
    void OnStart() override;
    void OnApplicationPause(bool paused) override;

  private:
    void OnPause();
    void OnResume();
};

}  // namespace Game
