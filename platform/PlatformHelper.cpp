/*
 * Turns each operation into a static host call through Call, which adds the class name and has
 * exceptions logged. Only GetData uses the result; the others drop it, so their callers learn
 * nothing of a failure.
 */
#include "platform/PlatformHelper.h"

#include "platform/AndroidHelper.h"

namespace Game {

engine::HostResult PlatformHelper::Call(std::string_view method, std::initializer_list<engine::HostArg> args,
                                        engine::HostReturn returns) {
    return AndroidHelper::CallLogged(AndroidClass(), method, args, returns);
}

void PlatformHelper::Login(LoginType type) {
    // The enum travels as its number, so ALIPAY arrives as 2.
    Call("login", {static_cast<int32_t>(type)});
}
// The type is left unnamed because the host's logout is called without arguments.
void PlatformHelper::Logout(LoginType) {
    Call("logout");
}
void PlatformHelper::DoBilling(const std::string& iapId) {
    Call("doBilling", {iapId});
}
std::string PlatformHelper::GetData() {
    // The return kind must be given here, since Call asks for Void by default.
    return Call("getData", {}, engine::HostReturn::String).AsString();
}
void PlatformHelper::SetData(const std::string& key, const engine::HostArg& val) {
    Call("setData", {key, val});
}
void PlatformHelper::GoGameCenter() {
    Call("goGameCenter");
}
void PlatformHelper::GoComment() {
    Call("goComment");
}
void PlatformHelper::ShowUserAgreement() {
    Call("showUserAgreement");
}
void PlatformHelper::ShowPrivacyPolicy() {
    Call("showPrivacyPolicy");
}
void PlatformHelper::OnBackPressed() {
    Call("onBackPressed");
}
void PlatformHelper::ShowToast(const std::string& msg) {
    Call("showToast", {msg});
}
void PlatformHelper::HideLoadingView() {
    Call("hideLoadingView");
}

}  // namespace Game
