/*
 * Plays a phone's host layer with a few timed states. CallStatic checks each call against a table,
 * logs it and passes it to the handler of its class, which changes state, sends a message or
 * returns a value. Update runs the clocks of the video, the advert and the toast and sends the
 * messages that fall due, while the player's buttons can end some of these early. Video, advert,
 * dialog and toast have one slot each, empty when nothing is shown.
 */
#include "engine/host/SimulatedHost.h"

#include <algorithm>
#include <array>

#include "engine/Engine.h"

namespace engine {
namespace {

constexpr const char* kPlatformClass = "com.tarn.plugin.mgr.PlatformManager";
constexpr const char* kAdClass = "com.tarn.plugin.mgr.AdManager";
constexpr const char* kTrackClass = "com.tarn.plugin.mgr.TrackManager";

// How long each advert stays up if nobody closes it. All are longer than kAdvertClosableAfter, so
// the player gets a chance to close it first.
constexpr float kInterstitialSeconds = 3;
constexpr float kVideoInterstitialSeconds = 5;
constexpr float kNativeSeconds = 3;
constexpr float kSplashSeconds = 2;

// The host classes' static methods: argument kinds (s string, i int, z bool) and what they return.
struct ContractEntry {
    std::string_view cls, method, args;
    HostReturn returns;
};
// The count is written out, so a new row means raising it. Handlers read their arguments relying
// on the kinds listed here, and a platform or advert method without a branch in its handler is
// accepted but does nothing.
constexpr std::array<ContractEntry, 27> kContract{{
    {kPlatformClass, "login", "i", HostReturn::Void},
    {kPlatformClass, "logout", "", HostReturn::Void},
    {kPlatformClass, "goGameCenter", "", HostReturn::Void},
    {kPlatformClass, "goComment", "", HostReturn::Void},
    {kPlatformClass, "showUserAgreement", "", HostReturn::Void},
    {kPlatformClass, "showPrivacyPolicy", "", HostReturn::Void},
    {kPlatformClass, "onBackPressed", "", HostReturn::Void},
    {kPlatformClass, "hideLoadingView", "", HostReturn::Void},
    {kPlatformClass, "doBilling", "s", HostReturn::Void},
    {kPlatformClass, "getData", "", HostReturn::String},
    {kPlatformClass, "setData", "si", HostReturn::Void},
    {kPlatformClass, "setData", "ss", HostReturn::Void},
    {kPlatformClass, "showToast", "s", HostReturn::Void},
    {kAdClass, "isBannerReady", "", HostReturn::Bool},
    {kAdClass, "isVideoReady", "", HostReturn::Bool},
    {kAdClass, "showSplash", "", HostReturn::Void},
    {kAdClass, "showHotSplash", "", HostReturn::Void},
    {kAdClass, "hideBanner", "", HostReturn::Void},
    {kAdClass, "showVideoInterstitial", "", HostReturn::Void},
    {kAdClass, "showBanner", "i", HostReturn::Void},
    {kAdClass, "showVideo", "s", HostReturn::Void},
    {kAdClass, "showOptimizedInter", "s", HostReturn::Void},
    {kAdClass, "showInterstitial", "s", HostReturn::Void},
    {kAdClass, "showNative", "s", HostReturn::Void},
    {kTrackClass, "track", "s", HostReturn::Void},
    {kTrackClass, "userSet", "s", HostReturn::Void},
    {kTrackClass, "userAdd", "s", HostReturn::Void},
}};

// A string followed by an int gives "si", the form used in the contract's args column.
std::string Kinds(HostArgs args) {
    std::string k;
    for (const HostArg& a : args)
        k += std::holds_alternative<std::string>(a) ? 's' : std::holds_alternative<int32_t>(a) ? 'i' : 'z';
    return k;
}

std::string ArgText(HostArgs args) {
    std::string out;
    for (const HostArg& a : args) {
        // An empty out marks the first argument: even an empty string is written as two quotes, so
        // later arguments always find text here.
        if (!out.empty()) out += ", ";
        if (auto* s = std::get_if<std::string>(&a))
            out += DumpJson(Json(*s));
        else if (auto* i = std::get_if<int32_t>(&a))
            out += std::to_string(*i);
        else
            out += std::get<bool>(a) ? "true" : "false";
    }
    return out;
}

// std::get throws on another kind; the contract check has already made sure that a string stands
// at this position.
const std::string& Text(HostArgs args, std::size_t i) {
    return std::get<std::string>(args[i]);
}

}  // namespace

SimulatedHost::SimulatedHost(SimulatedHostSettings settings) : settings_(std::move(settings)) {}

std::optional<std::string> SimulatedHost::Change(const Json& changes) {
    // When the changes are refused the error goes back to the caller and the game is told nothing.
    if (auto error = SimulatedHostSettings::Apply(changes, settings_)) return error;
    if (FindMember(changes, "data")) Send("PlatformManager", "OnUpdateData", DumpJson(settings_.data));
    return std::nullopt;
}

// Bounded log: at kHistory entries the oldest makes room for the new one.
void SimulatedHost::Remember(std::deque<std::string>& log, std::string entry) {
    if (log.size() >= kHistory) log.pop_front();
    log.push_back(std::move(entry));
}

HostResult SimulatedHost::CallStatic(std::string_view className, std::string_view method, HostArgs args,
                                     HostReturn returns) {
    const std::string kinds = Kinds(args);
    bool knownClass = false;
    const ContractEntry* match = nullptr;
    // The return kind must match too, as in a JNI signature. setData with a string and a bool
    // gives "sz", which no row has, so it fails as a missing method; knownClass keeps that apart
    // from a missing class.
    for (const ContractEntry& m : kContract) {
        if (m.cls != className) continue;
        knownClass = true;
        if (m.method == method && m.args == kinds && m.returns == returns) match = &m;
    }
    std::string slashed(className);
    std::replace(slashed.begin(), slashed.end(), '.', '/');
    if (!knownClass) return HostResult::Thrown("java.lang.NoClassDefFoundError: " + slashed);
    if (!match)
        return HostResult::Thrown("java.lang.NoSuchMethodError: no static method \"" + std::string(method) +
                                  "\" of that signature in class L" + slashed + ";");
    // "com.tarn.plugin.mgr.AdManager" is logged as "AdManager".
    const std::string shortClass(className.substr(className.rfind('.') + 1));
    // Logged only after the contract check, so refused calls do not appear in the history.
    Remember(calls_, shortClass + "." + std::string(method) + "(" + ArgText(args) + ")");
    if (className == kPlatformClass) return PlatformCall(method, args);
    if (className == kAdClass) return AdvertCall(method, args);
    // Only kTrackClass is left here, since unknown classes were turned away above.
    return TrackCall(method, args);
}

HostResult SimulatedHost::PlatformCall(std::string_view method, HostArgs args) {
    HostResult r;
    if (method == "login") {
        // Replaces any dialog already open. The login type is kept until AnswerLogin sends it back
        // to the game.
        dialog_ = Dialog{Dialog::Kind::Login, std::get<int32_t>(args[0]), {}};
    } else if (method == "getData") {
        r.value = DumpJson(settings_.data);
    } else if (method == "setData") {
        // Both overloads of setData land here; the kind of the second argument decides whether a
        // number or a string is stored. Unlike Change, this sends no OnUpdateData.
        if (auto* n = std::get_if<int32_t>(&args[1]))
            settings_.data[Text(args, 0)] = *n;
        else
            settings_.data[Text(args, 0)] = Text(args, 1);
    } else if (method == "doBilling") {
        // A purchase succeeds at once, with the caller's own text returned in the message.
        Send("PlatformManager", "OnBillingSuccess", Text(args, 0));
    } else if (method == "showToast") {
        QueueToast(Text(args, 0));
    } else if (method == "hideLoadingView") {
        loadingView_ = false;
    } else if (method == "onBackPressed") {
        // Back closes what the host shows on top; adverts ignore it; otherwise the host asks to leave.
        if (dialog_)
            dialog_.reset();
        else if (!video_ && !advert_)
            dialog_ = Dialog{Dialog::Kind::Exit, 0, {}};
    } else if (method == "showUserAgreement") {
        dialog_ = Dialog{Dialog::Kind::Page, 0, "用户协议"};
    } else if (method == "showPrivacyPolicy") {
        dialog_ = Dialog{Dialog::Kind::Page, 0, "隐私政策"};
    } else if (method == "goGameCenter") {
        dialog_ = Dialog{Dialog::Kind::Page, 0, "游戏中心"};
    } else if (method == "goComment") {
        dialog_ = Dialog{Dialog::Kind::Page, 0, "应用商店"};
    }
    // logout: the host forgets the account; nothing to show.
    return r;
}

HostResult SimulatedHost::AdvertCall(std::string_view method, HostArgs args) {
    HostResult r;
    if (method == "isBannerReady") {
        r.value = true;
    } else if (method == "isVideoReady") {
        // A video set to be skipped still counts as ready; only the failing setting reports none.
        r.value = settings_.video != SimulatedHostSettings::Video::Fail;
    } else if (method == "showVideo") {
        StartVideo(Text(args, 0));
    } else if (method == "showOptimizedInter" || method == "showInterstitial") {
        OpenAdvert("Interstitial", Text(args, 0), kInterstitialSeconds);
    } else if (method == "showVideoInterstitial") {
        OpenAdvert("VideoInterstitial", "", kVideoInterstitialSeconds);
    } else if (method == "showNative") {
        OpenAdvert("Native", Text(args, 0), kNativeSeconds);
    } else if (method == "showSplash" || method == "showHotSplash") {
        // Cold and hot splashes differ only in the stored placement; the messages carry just the
        // type.
        OpenAdvert("Splash", method == "showSplash" ? "cold" : "hot", kSplashSeconds);
    } else if (method == "showBanner") {
        banner_ = true;
    } else if (method == "hideBanner") {
        banner_ = false;
    }
    return r;
}

HostResult SimulatedHost::TrackCall(std::string_view method, HostArgs args) {
    Remember(analytics_, std::string(method) + ":" + Text(args, 0));
    return {};
}

void SimulatedHost::StartVideo(const std::string& placement) {
    // One video at a time, as the advert networks do; a second request while one runs is dropped.
    if (video_) return;
    // The length is fixed here, so a later Change does not affect a running video's length. The
    // outcome is read from the settings as Update goes, so that can still change.
    video_ = Video{Video::Phase::Loading, placement, 0, settings_.videoSeconds};
    // The loading mask stops the game's time until the video has closed.
    Send("AdMask", "Show", "");
    Send("AdManager", "OnAdLoadStart", "Video");
}

void SimulatedHost::EndVideo() {
    if (!video_) return;
    Send("AdManager", "OnAdClose", "Video");
    Send("AdMask", "Hide", "");
    video_.reset();
}

void SimulatedHost::CloseVideo() {
    // Ignored while loading. In the rewarded phase OnAdShowEnd has already been sent, so closing
    // then loses nothing.
    if (video_ && video_->phase != Video::Phase::Loading) EndVideo();
}

void SimulatedHost::OpenAdvert(std::string type, std::string placement, float seconds) {
    if (advert_ || video_) return;
    // type is copied, not moved, because the message below still needs it.
    advert_ = Advert{type, std::move(placement), 0, seconds};
    Send("AdManager", "OnAdShow", type);
}

void SimulatedHost::EndAdvert() {
    if (!advert_) return;
    // Sent before the reset, which destroys the type being read.
    Send("AdManager", "OnAdClose", advert_->type);
    advert_.reset();
}

void SimulatedHost::CloseAdvert() {
    // A press within the first second is ignored.
    if (advert_ && advert_->closable()) EndAdvert();
}

void SimulatedHost::AnswerLogin(bool allow) {
    if (!dialog_ || dialog_->kind != Dialog::Kind::Login) return;
    // Saved first, as the reset destroys the dialog that holds it.
    const int32_t type = dialog_->loginType;
    dialog_.reset();
    // A refusal shows a toast but sends the game no OnLogin.
    if (!allow) {
        QueueToast("已取消登录");
        return;
    }
    Json answer = Json::object();
    answer["type"] = type;
    answer["id"] = settings_.login;
    Send("PlatformManager", "OnLogin", DumpJson(answer));
}

void SimulatedHost::AnswerExit(bool quit) {
    if (!dialog_ || dialog_->kind != Dialog::Kind::Exit) return;
    dialog_.reset();
    // The host can run without an engine, and quitting then just closes the dialog.
    if (quit && Engine::HasCurrent()) Engine::Current().Quit();
}

void SimulatedHost::ClosePage() {
    if (dialog_ && dialog_->kind == Dialog::Kind::Page) dialog_.reset();
}

void SimulatedHost::QueueToast(std::string text) {
    // A phone shows toasts one after another and drops them when too many wait.
    if (toastQueue_.size() >= kToastQueue) toastQueue_.pop_front();
    toastQueue_.push_back(std::move(text));
}

// A video moves at most one phase per call, however large dt is: a step of 20 seconds while
// loading only starts playback. No phase's messages are jumped over by a slow frame.
void SimulatedHost::Update(float dt) {
    if (video_) {
        Video& v = *video_;
        v.elapsed += dt;
        if (v.phase == Video::Phase::Loading && v.elapsed >= kVideoLoadSeconds) {
            if (settings_.video == SimulatedHostSettings::Video::Fail) {
                // The advert manager lowers the mask when it hears of the failure.
                Send("AdManager", "OnAdLoadFailed", "Video");
                // Cleared without EndVideo, so a failed load sends neither OnAdClose nor the
                // mask's Hide.
                video_.reset();
                QueueToast("暂无可播放的广告，请稍后再试");
            } else {
                Send("AdManager", "OnAdLoadSuccess", "Video");
                Send("AdManager", "OnAdShow", "Video");
                v.phase = Video::Phase::Playing;
                // The clock restarts for each phase and the excess is dropped: loading that ends
                // at 0.6 seconds does not shorten playback by 0.1.
                v.elapsed = 0;
            }
        } else if (v.phase == Video::Phase::Playing) {
            // Tested before the full length, so a skipping viewer leaves without OnAdShowEnd being
            // sent.
            if (settings_.video == SimulatedHostSettings::Video::Skip && v.elapsed >= kSkipAfterSeconds) {
                EndVideo();
            } else if (v.elapsed >= v.length) {
                // Marks a video watched to its end; OnAdClose follows once the reward card has had
                // its time, or sooner if the player closes it.
                Send("AdManager", "OnAdShowEnd", "Video");
                v.phase = Video::Phase::Rewarded;
                v.elapsed = 0;
            }
        } else if (v.phase == Video::Phase::Rewarded && v.elapsed >= kRewardShownSeconds) {
            EndVideo();
        }
    }
    if (advert_) {
        advert_->elapsed += dt;
        if (advert_->elapsed >= advert_->length) EndAdvert();
    }
    if (toast_) {
        toast_->elapsed += dt;
        if (toast_->elapsed >= kToastSeconds) toast_.reset();
    }
    // Comes after the expiry check, so the next toast appears in the same update that removes the
    // last one. Toasts are recorded when shown, so those pushed out of the queue never reach the
    // history.
    if (!toast_ && !toastQueue_.empty()) {
        toast_ = Toast{std::move(toastQueue_.front()), 0};
        toastQueue_.pop_front();
        Remember(toastsShown_, toast_->text);
    }
}

}  // namespace engine
