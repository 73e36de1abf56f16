/*
 * Declares the AdHelperBase implementation that reaches the Android host, with one private Call
 * behind its overrides.
 */
#pragma once
#include <initializer_list>

#include "engine/host/HostValue.h"
#include "platform/AdHelperBase.h"

namespace Game {

// The host layer's advert class: each request is one Java call.
class AdHelper : public AdHelperBase {
  public:
    bool IsBannerReady() override;
    bool IsVideoReady() override;
    void ShowColdSplash() override;
    void ShowHotSplash() override;
    void ShowBanner(int gravity) override;
    void HideBanner() override;
    void ShowVideo(const std::string& situation) override;
    void ShowOptimizedInter(const std::string& situation) override;
    void ShowInterstitial(const std::string& situation) override;
    void ShowVideoInterstitial(const std::string& situation) override;
    void ShowNative(const std::string& situation) override;

  protected:
    // Must match the Java class's full name; a rename or move there has to be repeated here.
    std::string_view AndroidClass() const override { return "com.tarn.plugin.mgr.AdManager"; }

  private:
    // The defaults make a call without arguments or result, so a query has to pass its return
    // kind, as the two readiness checks do.
    engine::HostResult Call(std::string_view method, std::initializer_list<engine::HostArg> args = {},
                            engine::HostReturn returns = engine::HostReturn::Void);
};

}  // namespace Game
