#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/HostBackend.h"
#include "engine/host/SimulatedHostSettings.h"

namespace engine {

// The phone's host layer played in-process, for the desktop game and scripted runs. It honours the calls
// of the host classes (same names and argument kinds, or the exception a phone would raise) and answers
// with the messages a device sends, in a device's order. What it shows (adverts, the banner, toasts, the
// login dialog) is kept here as state for an overlay to draw; the player's buttons call back in. Its clocks
// run on real (unscaled) time, since a video runs while the game's time is stopped.
class SimulatedHost final : public HostBackend {
  public:
    static constexpr float kVideoLoadSeconds = 0.5f;
    static constexpr float kRewardShownSeconds = 1.0f;  // the "reward granted" card before the video closes
    static constexpr float kSkipAfterSeconds = 1.0f;    // a skipping viewer closes the video this early
    static constexpr float kAdvertClosableAfter = 1.0f;
    static constexpr float kToastSeconds = 2.0f;
    static constexpr std::size_t kToastQueue = 8;
    static constexpr std::size_t kHistory = 1024;  // calls, toasts and analytics kept for the report

    struct Video {
        enum class Phase { Loading, Playing, Rewarded };
        Phase phase = Phase::Loading;
        std::string placement;
        float elapsed = 0;  // in this phase
        float length = 15;
        float secondsLeft() const { return phase == Phase::Playing ? length - elapsed : 0; }
    };
    // Interstitial, VideoInterstitial, Native or Splash: full-screen (Native: a card) for a few seconds.
    struct Advert {
        std::string type;
        std::string placement;
        float elapsed = 0;
        float length = 3;
        bool closable() const { return elapsed >= kAdvertClosableAfter; }
        float secondsLeft() const { return length - elapsed; }
    };
    struct Dialog {
        enum class Kind { Login, Exit, Page };
        Kind kind = Kind::Login;
        int32_t loginType = 0;
        std::string title;  // of a page
    };
    struct Toast {
        std::string text;
        float elapsed = 0;
    };

    explicit SimulatedHost(SimulatedHostSettings settings = {});

    std::string_view Name() const override { return "simulated"; }
    HostPlatform Platform() const override { return HostPlatform::Android; }
    HostResult CallStatic(std::string_view className, std::string_view method, HostArgs args,
                          HostReturn returns) override;
    void Update(float unscaledSeconds) override;

    const SimulatedHostSettings& settings() const { return settings_; }
    // Changes the set-up mid-run (see SimulatedHostSettings::Apply); new platform data is announced to the
    // game as OnUpdateData, as a device does when its data changes.
    std::optional<std::string> Change(const Json& changes);

    // What is on the screen.
    const std::optional<Video>& video() const { return video_; }
    const std::optional<Advert>& advert() const { return advert_; }
    const std::optional<Dialog>& dialog() const { return dialog_; }
    const std::optional<Toast>& toast() const { return toast_; }
    bool bannerVisible() const { return banner_; }
    bool loadingViewVisible() const { return loadingView_; }
    // A full-screen view is up and takes every touch.
    bool BlocksInput() const { return video_ || (advert_ && advert_->type != "Native") || dialog_; }

    // The player's buttons.
    void CloseVideo();  // before the end the video pays nothing
    void CloseAdvert();
    void AnswerLogin(bool allow);
    void AnswerExit(bool quit);
    void ClosePage();

    // What happened, newest last: calls as "Class.method(args)", toasts shown, analytics texts received.
    const std::deque<std::string>& calls() const { return calls_; }
    const std::deque<std::string>& toastsShown() const { return toastsShown_; }
    const std::deque<std::string>& analytics() const { return analytics_; }

  private:
    HostResult PlatformCall(std::string_view method, HostArgs args);
    HostResult AdvertCall(std::string_view method, HostArgs args);
    HostResult TrackCall(std::string_view method, HostArgs args);
    void StartVideo(const std::string& placement);
    void EndVideo();
    void OpenAdvert(std::string type, std::string placement, float seconds);
    void EndAdvert();
    void QueueToast(std::string text);
    void Remember(std::deque<std::string>& log, std::string entry);

    SimulatedHostSettings settings_;
    std::optional<Video> video_;
    std::optional<Advert> advert_;
    std::optional<Dialog> dialog_;
    std::optional<Toast> toast_;
    std::deque<std::string> toastQueue_;
    bool banner_ = false;
    bool loadingView_ = true;
    std::deque<std::string> calls_, toastsShown_, analytics_;
};

}  // namespace engine
