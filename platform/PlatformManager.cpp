/*
 * Links the game and the host in both directions. Outgoing calls go to the helper given to Init
 * and do nothing while there is none; incoming messages are matched by name, parsed and raised as
 * PlatformEvent events. The platform data is cached in _data, which GetData fills on demand and
 * OnUpdateData replaces. Off Android, login and billing answer themselves through the same
 * handlers that the host's messages reach.
 */
#include "platform/PlatformManager.h"

#include <array>
#include <charconv>
#include <cmath>

#include "engine/core/AppSettings.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/core/SystemInfo.h"
#include "framework/core/Debugger.h"
#include "framework/ui/GameTips.h"
#include "framework/ui/RedPackGUI.h"
#include "platform/AdManager.h"
#include "platform/AndroidHelper.h"
#include "platform/PlatformDataHelper.h"
#include "platform/PlatformEvent.h"
#include "platform/PlatformHelper.h"

namespace Game {
namespace {
// The framework below asks the platform through hooks: the debug switch, toasts and the edition.
void InstallFrameworkHooks() {
    // The static makes the reset callback register once, however often Init runs. The hooks
    // themselves are set on each Init, because a reset clears them.
    static const bool registered = (engine::OnEngineReset([] {
                                        TarnFramework::Debugger::SetDebugSwitch(nullptr);
                                        TarnFramework::GameTips::showToast = nullptr;
                                        TarnFramework::RedPackGUI::isRedVersion = nullptr;
                                    }),
                                    true);
    (void)registered;
    // The flag is looked up whenever the switch is asked, so newly loaded platform data takes
    // effect without another Init.
    TarnFramework::Debugger::SetDebugSwitch([] { return PlatformDataHelper::IsDebug(); });
    TarnFramework::GameTips::showToast = [](const std::string& text) {
        if (PlatformHelperBase* helper = PlatformManager::Instance()->GetHelper()) helper->ShowToast(text);
    };
    TarnFramework::RedPackGUI::isRedVersion = [] { return PlatformDataHelper::IsRedVersion(); };
}

}  // namespace

bool PlatformManager::IsMobile() {
    return AndroidHelper::IsAndroid();
}

bool PlatformManager::IsEditor() {
    // Whatever is not Android counts as the editor, including when there is no current engine.
    return !IsMobile();
}

void PlatformManager::Init() {
    Init(std::make_unique<PlatformHelper>());
}

void PlatformManager::Init(std::unique_ptr<PlatformHelperBase> helper) {
    engine::AppSettings::SetTargetFrameRate(60);
    engine::AppSettings::SetScreenNeverSleeps(true);
    // The manager owns the helper, and this assignment destroys the former one, so a pointer from
    // GetHelper must not be kept across Init.
    _helper = std::move(helper);
    InstallFrameworkHooks();
}

void PlatformManager::Login(LoginType type) {
    // OnLogin runs directly here, so login listeners are called before Login returns. A device id
    // that is not a JSON object reaches them as it stands, with LoginType::NONE.
    if (!IsMobile()) {
        // Without a host the device itself is the account.
        OnLogin(engine::SystemInfo::DeviceUniqueIdentifier());
        return;
    }
    if (_helper) _helper->Login(type);
}

void PlatformManager::Logout(LoginType type) {
    if (_helper) _helper->Logout(type);
}

void PlatformManager::DoBilling(const std::string& iapId) {
    // In the editor a purchase succeeds at once, with no helper needed, and its listeners run
    // before this returns.
    if (IsEditor()) {
        OnBillingSuccess(iapId);
        return;
    }
    if (_helper) _helper->DoBilling(iapId);
}

std::optional<engine::Json> PlatformManager::GetData(const std::string& key, bool reload) {
    if (!_helper) return std::nullopt;
    // While the host gives no usable data, _data stays unset and each call asks the host again.
    if (!_data || reload) {
        const std::string text = _helper->GetData();
        // Empty or malformed text leaves the cache alone, so a failed reload still serves the last
        // data. Valid JSON that is not an object clears it: "[1]" empties the cache, while "{bad"
        // keeps it.
        if (!text.empty()) {
            if (auto parsed = engine::ParseJson(text)) {
                if (parsed->is_object())
                    _data = std::move(*parsed);
                else
                    _data.reset();
            } else {
                // Straight to the engine's log: the debug switch itself reads this data.
                engine::LogLine("platform data is not JSON; the last data is kept");
            }
        }
    }
    if (!_data) return std::nullopt;
    // The member is returned as a copy, so the caller may keep it after a later reload replaces
    // _data.
    if (const engine::Json* v = engine::FindMember(*_data, key)) return *v;
    return std::nullopt;
}

void PlatformManager::SetData(const std::string& key, int32_t val) {
    if (_helper) _helper->SetData(key, val);
}

void PlatformManager::SetData(const std::string& key, const std::string& val) {
    if (_helper) _helper->SetData(key, val);
}

void PlatformManager::SetData(const std::string& key, const engine::Json& val) {
    // The order picks the overload: 7 goes out as an int, "abc" without added quotes, and an
    // object such as {"a":1} as that same text.
    if (auto n = engine::AsInt32(val))
        SetData(key, *n);
    else if (val.is_string())
        SetData(key, val.get<std::string>());
    else
        SetData(key, engine::DumpJson(val));
}

void PlatformManager::ShowUserAgreement() {
    if (_helper) _helper->ShowUserAgreement();
}

void PlatformManager::ShowPrivacyPolicy() {
    if (_helper) _helper->ShowPrivacyPolicy();
}

void PlatformManager::OnBackPressed() {
    if (_helper) _helper->OnBackPressed();
}

void PlatformManager::GoGameCenter() {
    if (_helper) _helper->GoGameCenter();
}

void PlatformManager::GoGameComment() {
    // Coming back from the store page is not a reason for a resume advert.
    AdManager::Instance()->isHotSplashValid = false;
    if (_helper) _helper->GoComment();
}

void PlatformManager::HideLoadingView() {
    if (_helper) _helper->HideLoadingView();
}

void PlatformManager::ShowToast(const std::string& msg) {
    if (_helper) _helper->ShowToast(msg);
}

bool PlatformManager::ReceiveHostMessage(std::string_view method, const std::string& arg) {
    // The names must match the host's messages exactly. A new message needs an entry here and a
    // larger array size, or the table does not compile.
    static constexpr std::array<engine::HostMethod<PlatformManager>, 6> kMethods{{
        {"OnLogin", &PlatformManager::OnLogin},
        {"OnUpdateData", &PlatformManager::OnUpdateData},
        {"OnLaunchFromGameCenter", &PlatformManager::OnLaunchFromGameCenter},
        {"OnWithdrawSuccess", &PlatformManager::OnWithdrawSuccess},
        {"OnBillingSuccess", &PlatformManager::OnBillingSuccess},
        {"OnBillingFailed", &PlatformManager::OnBillingFailed},
    }};
    return engine::DispatchHostMessage(*this, kMethods, method, arg);
}

void PlatformManager::OnLogin(const std::string& msg) {
    auto parsed = engine::ParseJson(msg);
    // Anything but a JSON object is taken as the id itself, whole and with type NONE. That
    // includes valid JSON such as 123.
    if (!parsed || !parsed->is_object()) {
        PlatformEvent::loginEvent.Invoke(LoginType::NONE, msg);
        return;
    }
    // A missing or non-numeric type reads as 0, a missing id as empty, as the host's JSON reader would.
    int32_t type = 0;
    if (const engine::Json* t = engine::FindMember(*parsed, "type")) {
        if (auto n = engine::AsInt32(*t)) {
            type = *n;
        } else if (t->is_string()) {
            const std::string& s = t->get_ref<const std::string&>();
            // Leading digits are enough: "2" and "2x" both give 2. Text without a number, or one
            // too large for int32_t, leaves type at 0.
            std::from_chars(s.data(), s.data() + s.size(), type);
        }
    }
    std::string id;
    // An id that is a number is turned into text, so 42 becomes "42"; null gives an empty id.
    if (const engine::Json* i = engine::FindMember(*parsed, "id"))
        id = i->is_string() ? i->get<std::string>() : (i->is_null() ? "" : engine::DumpJson(*i));
    PlatformEvent::loginEvent.Invoke(static_cast<LoginType>(type), id);
}

void PlatformManager::OnUpdateData(const std::string& jsonStr) {
    auto parsed = engine::ParseJson(jsonStr);
    // Malformed text changes nothing and raises no event. JSON of another kind than object clears
    // the data and does raise it.
    if (!parsed) {
        TarnFramework::Debugger::Log("OnUpdateData: not JSON, ignored");
        return;
    }
    if (parsed->is_object())
        _data = std::move(*parsed);
    else
        _data.reset();
    // Raised after _data is replaced, so a listener that calls GetData sees the new values without
    // a reload.
    PlatformEvent::updateDataEvent.Invoke();
}

void PlatformManager::OnLaunchFromGameCenter(const std::string&) {
    PlatformEvent::lunchFromGC.Invoke();
}

void PlatformManager::OnWithdrawSuccess(const std::string& msg) {
    float amount = 0;
    const char* end = msg.data() + msg.size();
    auto [p, ec] = std::from_chars(msg.data(), end, amount);
    // The whole text must be one finite number: "12.5" passes, while "12.5x" stops before the end
    // and is refused. The isfinite test is needed because from_chars also accepts "inf" and "nan".
    if (ec != std::errc() || p != end || !std::isfinite(amount)) {
        TarnFramework::Debugger::Log("OnWithdrawSuccess: \"" + msg + "\" is not a number, ignored");
        return;
    }
    PlatformEvent::withdrawSuccessEvent.Invoke(amount);
}

// Reached by the host's message and, in the editor, straight from DoBilling, so listeners handle
// both alike.
void PlatformManager::OnBillingSuccess(const std::string& iapId) {
    PlatformEvent::billingSuccessEvent.Invoke(iapId);
}

void PlatformManager::OnBillingFailed(const std::string& iapId) {
    PlatformEvent::billingFailEvent.Invoke(iapId);
}

}  // namespace Game
