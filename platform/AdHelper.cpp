/*
 * Turns advert requests into calls, by method name, on the Java class that AndroidClass names.
 * They all go through Call, which adds the class name and hands over to AndroidHelper. The two
 * readiness queries ask for a Bool and use the answer; the other requests expect no result.
 */
#include "platform/AdHelper.h"

#include "platform/AndroidHelper.h"

namespace Game {

// The method name is plain text that the compiler cannot check, so it has to match the Java method
// exactly. AndroidClass is virtual, so a subclass can redirect these calls to another class.
engine::HostResult AdHelper::Call(std::string_view method, std::initializer_list<engine::HostArg> args,
                                  engine::HostReturn returns) {
    return AndroidHelper::CallLogged(AndroidClass(), method, args, returns);
}

bool AdHelper::IsBannerReady() {
    return Call("isBannerReady", {}, engine::HostReturn::Bool).AsBool();
}
bool AdHelper::IsVideoReady() {
    return Call("isVideoReady", {}, engine::HostReturn::Bool).AsBool();
}
void AdHelper::ShowColdSplash() {
    Call("showSplash");
}
void AdHelper::ShowHotSplash() {
    Call("showHotSplash");
}
void AdHelper::ShowBanner(int gravity) {
    Call("showBanner", {static_cast<int32_t>(gravity)});
}
void AdHelper::HideBanner() {
    Call("hideBanner");
}
void AdHelper::ShowVideo(const std::string& situation) {
    Call("showVideo", {situation});
}
void AdHelper::ShowOptimizedInter(const std::string& situation) {
    Call("showOptimizedInter", {situation});
}
void AdHelper::ShowInterstitial(const std::string& situation) {
    Call("showInterstitial", {situation});
}
void AdHelper::ShowVideoInterstitial(const std::string&) {
    Call("showVideoInterstitial");
}
void AdHelper::ShowNative(const std::string& situation) {
    Call("showNative", {situation});
}

}  // namespace Game
