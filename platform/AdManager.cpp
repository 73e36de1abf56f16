/*
 * Passes the game's advert requests to the helper it owns and turns the host's messages into
 * events, mask changes and rewards. ShowVideo stores a reward that OnAdShowEnd later takes out and
 * runs. The flag isHotSplashValid ties the two sides together: adverts and clicks clear it, and
 * OnResume reads it, along with the pause time saved by OnPause, to decide on a splash. Init has
 * to supply a helper before requests can reach the host.
 */
#include "platform/AdManager.h"

#include <array>

#include "engine/core/StaticReset.h"
#include "engine/store/SaveStore.h"
#include "framework/core/Debugger.h"
#include "framework/core/Utils.h"
#include "platform/AdHelper.h"
#include "platform/PlatformManager.h"

namespace Game {

engine::Event<> AdManager::videoStartEvent;
engine::Event<> AdManager::videoCloseEvent;

namespace {
// The initializer registers the hook at program start, and the comma operator then yields true.
// The events are static and outlive a run, so without the clearing, listeners of one run would
// still be called in the next.
const bool kRegistered = (engine::OnEngineReset([] {
                              AdManager::videoStartEvent.Clear();
                              AdManager::videoCloseEvent.Clear();
                          }),
                          true);
}  // namespace

void AdManager::OnAwake() {
    // The host may address the mask by name, so it exists from the start.
    AdMask::Instance();
}

void AdManager::OnStart() {
    // A phone reports a resume as the application starts; that is what makes the first real resume
    // eligible for the splash advert.
    OnResume();
}

void AdManager::Init() {
    Init(std::make_unique<AdHelper>());
}

void AdManager::Init(std::unique_ptr<AdHelperBase> ad) {
    // The manager owns the helper; a second Init destroys the one before.
    _adHelper = std::move(ad);
}

bool AdManager::IsVideoReady() {
    return _adHelper ? _adHelper->IsVideoReady() : true;
}

bool AdManager::IsBannerReady() {
    return _adHelper ? _adHelper->IsBannerReady() : true;
}

void AdManager::ShowSplash() {
    if (_adHelper) _adHelper->ShowColdSplash();
}

void AdManager::ShowHotSplash() {
    if (_adHelper) _adHelper->ShowHotSplash();
}

void AdManager::ShowVideo(const std::string& situation, std::function<void()> callback) {
    // Stored before the video is requested, because the editor path below reports the end within
    // this same call. A new request replaces a reward not yet paid.
    _videoCallback = std::move(callback);
    if (PlatformManager::IsEditor()) {
        OnAdShowEnd("Video");
        return;
    }
    if (_adHelper) _adHelper->ShowVideo(situation);
}

void AdManager::ShowBanner(bool) {
    // Repeated requests send nothing until HideBanner clears the flag.
    if (_isBannerShowing) return;
    _isBannerShowing = true;
    if (_adHelper) _adHelper->ShowBanner(0);
}

void AdManager::HideBanner() {
    _isBannerShowing = false;
    if (_adHelper) _adHelper->HideBanner();
}

void AdManager::ShowOptimizedInter(const std::string& situation, bool timeCtrl) {
    if (timeCtrl) {
        const double now = engine::Time::time();
        // With adCtrlTime at 30, an advert at 100 s blocks a request at 120 s and lets one at 130
        // s through. Zero means none was requested yet, so the first passes at once. A refused
        // request leaves the time as it was, and requests without time control neither read nor
        // set it.
        if (_preAdTime != 0 && now - _preAdTime < adCtrlTime) return;
        _preAdTime = now;
    }
    if (_adHelper) _adHelper->ShowOptimizedInter(situation);
}

void AdManager::ShowInterstitial(const std::string& situation) {
    if (_adHelper) _adHelper->ShowInterstitial(situation);
}

void AdManager::ShowInterstitial(float dt, const std::string& situation) {
    // The situation is captured by value, since the caller's string may be gone when the delay
    // ends.
    TarnFramework::Utils::DelayInvoke(this, dt, [this, situation] { ShowInterstitial(situation); });
}

void AdManager::ShowVideoInterstitial(const std::string& situation) {
    if (_adHelper) _adHelper->ShowVideoInterstitial(situation);
}

void AdManager::ShowNative(const std::string& situation) {
    if (_adHelper) _adHelper->ShowNative(situation);
}

void AdManager::ShowNative(float dt, const std::string& situation) {
    TarnFramework::Utils::DelayInvoke(this, dt, [this, situation] { ShowNative(situation); });
}

// The table's strings are the names the host sends, so renaming a handler must leave its string as
// it is.
bool AdManager::ReceiveHostMessage(std::string_view method, const std::string& arg) {
    // Virtual handlers: the table calls through the overridable members.
    static constexpr std::array<engine::HostMethod<AdManager>, 7> kMethods{{
        {"OnAdLoadStart", &AdManager::OnAdLoadStart},
        {"OnAdLoadSuccess", &AdManager::OnAdLoadSuccess},
        {"OnAdLoadFailed", &AdManager::OnAdLoadFailed},
        {"OnAdShow", &AdManager::OnAdShow},
        {"OnAdShowEnd", &AdManager::OnAdShowEnd},
        {"OnAdClose", &AdManager::OnAdClose},
        {"OnAdClick", &AdManager::OnAdClick},
    }};
    return engine::DispatchHostMessage(*this, kMethods, method, arg);
}

void AdManager::OnAdLoadStart(const std::string& type) {
    if (_adHelper) _adHelper->OnAdLoadStart(type);
}

void AdManager::OnAdLoadSuccess(const std::string& type) {
    if (_adHelper) _adHelper->OnAdLoadSuccess(type);
}

void AdManager::OnAdLoadFailed(const std::string& type) {
    // The video will not start, so a mask put up for it is taken down here.
    if (type == "Video") AdMask::Instance()->Hide();
    if (_adHelper) _adHelper->OnAdLoadFailed(type);
}

void AdManager::OnAdShow(const std::string& type) {
    // The next resume then shows no splash, so the player does not get a second advert straight
    // after this one. OnResume sets the flag again.
    if (type == "Video" || type == "Interstitial" || type == "VideoInterstitial") isHotSplashValid = false;
    if (type == "Video") videoStartEvent.Invoke();
    if (type == "Native") AdMask::Instance()->ShowEmpty();
    if (_adHelper) _adHelper->OnAdShow(type);
}

void AdManager::OnAdShowEnd(const std::string& type) {
    if (type == "Video") {
        // Cleared a second time, because a resume during the video would have set the flag again.
        isHotSplashValid = false;
        // One reward per request: a repeated report of the same video pays nothing more.
        if (auto reward = std::exchange(_videoCallback, nullptr)) reward();
        // Comes after the reward, so listeners already see its effect. They must bear a second
        // call when the host also reports the video as closed.
        videoCloseEvent.Invoke();
    }
    if (_adHelper) _adHelper->OnAdShowEnd(type);
}

void AdManager::OnAdClose(const std::string& type) {
    // Closing pays no reward; that is left to OnAdShowEnd.
    if (type == "Video") videoCloseEvent.Invoke();
    if (type == "Native") AdMask::Instance()->Hide();
    if (_adHelper) _adHelper->OnAdClose(type);
}

void AdManager::OnAdClick(const std::string& type) {
    // A click can take the player out of the game, and the return from it should bring no splash.
    isHotSplashValid = false;
    if (type == "Native" || type == "Interstitial") AdMask::Instance()->Hide();
    if (_adHelper) _adHelper->OnAdClick(type);
}

void AdManager::OnApplicationPause(bool paused) {
    if (paused)
        OnPause();
    else
        OnResume();
}

void AdManager::OnPause() {
    // Kept in the store as text rather than in memory, so it is still there if the system ends the
    // process meanwhile.
    if (engine::SaveStore* store = engine::Engine::Current().saveStore())
        store->SetPref(kPauseTime, engine::Engine::Current().DeviceNow().ToIso());
}

void AdManager::OnResume() {
    const engine::DateTime now = engine::Engine::Current().DeviceNow();
    std::optional<std::string> text;
    // With no stored time, the pause is taken as now, which makes the absence 0 s, under the
    // limit.
    if (engine::SaveStore* store = engine::Engine::Current().saveStore()) text = store->GetPref(kPauseTime);
    // Unreadable text (another build, a damaged store) counts as no absence: no splash this time.
    const std::optional<engine::DateTime> pausedAt = text ? engine::DateTime::ParseIso(*text) : now;
    // Here text must hold a value, since a missing one would have made pausedAt equal to now.
    if (!pausedAt) TarnFramework::Debugger::Log("pauseTime \"" + *text + "\" is not a date-time");
    // Paused at 12:00:00, a resume at 12:00:09 shows nothing and one at 12:00:12 shows the splash,
    // if the flag is set. A device clock turned back gives a negative absence, and so no splash.
    if (isHotSplashValid && pausedAt && pausedAt->SecondsUntil(now) >= kHotSplashAbsence) ShowHotSplash();
    // Set on each resume, so an advert or click suppresses the splash for one resume at most.
    isHotSplashValid = true;
}

}  // namespace Game
