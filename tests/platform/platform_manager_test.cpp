/*
 * Checks the platform facade in two settings: in the editor, where login and billing are answered
 * on the spot, and on a device, where calls reach a helper that notes them as text. The fixture
 * hooks recorders onto the platform events, so a test makes a call or delivers a host message,
 * then compares the recorded events, the noted calls or the values read through
 * PlatformDataHelper. Device tests call OnDevice before they install a helper. What the host
 * answers to GetData can be changed between reads, which is how the tests tell a cached value from
 * a fresh one.
 */
#include "engine/core/SystemInfo.h"
#include "framework/core/Debugger.h"
#include "framework/ui/GameTips.h"
#include "framework/ui/RedPackGUI.h"
#include "platform/AdManager.h"
#include "platform/PlatformDataHelper.h"
#include "platform/PlatformEvent.h"
#include "platform/PlatformManager.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/LogCapture.h"

using namespace Game;

namespace {

// One login event as a listener received it. The defaulted equality compares both members, so one
// EXPECT_EQ checks type and id together.
struct LoginHeard {
    LoginType type;
    std::string id;
    bool operator==(const LoginHeard&) const = default;
};

class PlatformManagerTest : public PlatformFixture {
  protected:
    void SetUp() override {
        // The listeners write into the fixture through this, so they are valid only while the
        // fixture lives.
        PlatformEvent::loginEvent.Add([this](LoginType t, const std::string& id) {
            logins.push_back({t, id});
        });
        // Both billing outcomes go into one list under different prefixes, so comparing the whole
        // list also proves that the opposite event stayed silent.
        PlatformEvent::billingSuccessEvent.Add(
            [this](const std::string& id) { billing.push_back("ok " + id); });
        PlatformEvent::billingFailEvent.Add(
            [this](const std::string& id) { billing.push_back("failed " + id); });
        PlatformEvent::updateDataEvent.Add([this] { ++updates; });
    }
    PlatformManager& Manager() { return *PlatformManager::Instance(); }
    // A device whose host answers GetData with `data`.
    NotingPlatformHelper& WithHelper(const std::string& data = "") {
        auto helper = std::make_unique<NotingPlatformHelper>(notes);
        // Taken before the move: Init receives the ownership, but the helper stays at the same
        // address, so the reference works for as long as the new owner keeps it.
        NotingPlatformHelper& h = *helper;
        h.data = data;
        Manager().Init(std::move(helper));
        return h;
    }

    std::vector<LoginHeard> logins;
    std::vector<std::string> billing;
    int updates = 0;
};

TEST_F(PlatformManagerTest, InTheEditorLoginAndBillingAnswerAtOnceAndDataTakesItsDefaults) {
    Manager().Login(LoginType::WECHAT);
    ASSERT_EQ(logins.size(), 1u);
    // Without OnDevice the answer comes during the call itself, and the type asked for is not
    // echoed: WECHAT goes in, NONE comes back with the device's own id.
    EXPECT_EQ(logins[0], (LoginHeard{LoginType::NONE, engine::SystemInfo::DeviceUniqueIdentifier()}));
    Manager().DoBilling("coins_6");
    EXPECT_EQ(billing, std::vector<std::string>{"ok coins_6"});

    EXPECT_FALSE(Manager().GetData("kChannel"));
    // No helper was installed, so the getters from here on show their fallbacks. The red version
    // and debug switches fall back to on, the untrusted switch to off.
    EXPECT_EQ(PlatformDataHelper::GetChannel(), "VIVO");
    EXPECT_EQ(PlatformDataHelper::GetPid(), "000");
    EXPECT_EQ(PlatformDataHelper::GetNickname(), "");
    EXPECT_EQ(PlatformDataHelper::GetAvatarUrl(), "");
    EXPECT_TRUE(PlatformDataHelper::IsRedVersion());
    EXPECT_TRUE(PlatformDataHelper::IsDebug());
    EXPECT_FALSE(PlatformDataHelper::IsDeviceUntrusted());
}

TEST_F(PlatformManagerTest, OnADeviceLoginGoesToTheHostAndItsAnswerBecomesTheLoginEvent) {
    OnDevice();
    WithHelper();
    Manager().Login(LoginType::WECHAT);
    // The host gets the login type as its number, 1 for WECHAT. No event is raised until the host
    // sends its answer.
    EXPECT_EQ(notes.lines, std::vector<std::string>{"Login 1"});
    EXPECT_TRUE(logins.empty());
    struct Case {
        const char* message;
        LoginHeard heard;
    };
    // The type may be a number or numeric text, a numeric id turns into text, and a missing type
    // counts as NONE. A message that is no JSON object becomes the id as it stands, even when it
    // parses, as [1, 2] does.
    const Case cases[] = {
        {R"({"type": 1, "id": "abc"})", {LoginType::WECHAT, "abc"}},
        {R"({"type": "2", "id": 7})", {LoginType::ALIPAY, "7"}},
        {R"({"id": "x"})", {LoginType::NONE, "x"}},
        {"not json at all", {LoginType::NONE, "not json at all"}},
        {"[1, 2]", {LoginType::NONE, "[1, 2]"}},
    };
    for (const Case& c : cases) {
        logins.clear();
        Message("PlatformManager", "OnLogin", c.message);
        ASSERT_EQ(logins.size(), 1u) << c.message;
        EXPECT_EQ(logins[0], c.heard) << c.message;
    }
}

TEST_F(PlatformManagerTest, HostMessagesRaiseTheirOwnEventOnlyAndBadNumbersAreIgnored) {
    std::vector<float> withdrawn;
    int launches = 0;
    PlatformEvent::withdrawSuccessEvent.Add([&](float v) { withdrawn.push_back(v); });
    PlatformEvent::lunchFromGC.Add([&] { ++launches; });
    // Messages are addressed to the object by name, so the instance is asked for before the first
    // one is sent.
    Manager();
    Message("PlatformManager", "OnBillingFailed", "coins_6");
    EXPECT_EQ(billing, std::vector<std::string>{"failed coins_6"});
    Message("PlatformManager", "OnLaunchFromGameCenter", "whatever");
    EXPECT_EQ(launches, 1);
    LogCapture log;
    // Two of these raise the event, 0.3 and 12. "abc" is no number and 1e99 is beyond the float
    // range of about 3.4e38.
    for (const char* text : {"0.3", "12", "abc", "1e99", ""})
        Message("PlatformManager", "OnWithdrawSuccess", text);
    EXPECT_EQ(withdrawn, (std::vector<float>{0.3f, 12.0f}));
    EXPECT_TRUE(log.Contains("\"abc\" is not a number"));
    Message("PlatformManager", "OnMissing", "x");
    EXPECT_TRUE(log.Contains("PlatformManager.OnMissing: the object has no such method"));
    // The login and update listeners from SetUp must have heard nothing of the messages above.
    EXPECT_EQ(logins.size(), 0u);
    EXPECT_EQ(updates, 0);
}

// Two ways of reading share one cache: the channel getter asks the host when nothing is cached,
// while the nickname and avatar getters ask on each call and replace the cache with the answer.
TEST_F(PlatformManagerTest, TheChannelComesFromTheCacheWhileTheNicknameIsReadAgainEachTime) {
    OnDevice();
    NotingPlatformHelper& host = WithHelper(R"({"kChannel": "OPPO", "kNickname": "小明"})");
    EXPECT_EQ(PlatformDataHelper::GetChannel(), "OPPO");
    EXPECT_EQ(PlatformDataHelper::GetNickname(), "小明");
    host.data = R"({"kChannel": "HUAWEI", "kNickname": "小红", "kAvatarUrl": "https://a.example/1.png"})";
    EXPECT_EQ(PlatformDataHelper::GetNickname(), "小红");
    EXPECT_EQ(PlatformDataHelper::GetChannel(), "HUAWEI");  // the nickname's reload refreshed the cache
    // The channel getter does not notice this change. The avatar read below brings XIAOMI into the
    // cache, which the loop further down relies on.
    host.data = R"({"kChannel": "XIAOMI"})";
    EXPECT_EQ(PlatformDataHelper::GetChannel(), "HUAWEI");
    EXPECT_EQ(PlatformDataHelper::GetAvatarUrl(), "");  // read again: the new data has none
    EXPECT_EQ(notes.Count("GetData"), 4);               // the first read, then every nickname and avatar read

    // Text that is empty or not JSON leaves the cache; JSON that is no object clears it.
    for (const char* text : {"", "{broken"}) {
        host.data = text;
        EXPECT_EQ(PlatformDataHelper::GetNickname(), "") << text;
        EXPECT_EQ(PlatformDataHelper::GetChannel(), "XIAOMI") << text;
    }
    host.data = "[1]";
    EXPECT_EQ(PlatformDataHelper::GetNickname(), "");
    // The cache is gone and the host still answers [1], so there is no channel to read and the
    // default appears.
    EXPECT_EQ(PlatformDataHelper::GetChannel(), "VIVO");
}

TEST_F(PlatformManagerTest, NewDataFromTheHostReplacesTheCacheAndIsAnnounced) {
    OnDevice();
    WithHelper(R"({"kChannel": "OPPO"})");
    EXPECT_EQ(PlatformDataHelper::GetChannel(), "OPPO");
    // The message carries the new data itself. The helper keeps answering OPPO, so the channel
    // shows which of the two sources was read.
    Message("PlatformManager", "OnUpdateData", R"({"kChannel": "VIVO2", "kIsRedVersion": false})");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(PlatformDataHelper::GetChannel(), "VIVO2");
    EXPECT_FALSE(PlatformDataHelper::IsRedVersion());
    Message("PlatformManager", "OnUpdateData", "not json");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(PlatformDataHelper::GetChannel(), "VIVO2");
    Message("PlatformManager", "OnUpdateData", "42");  // no object: the cache goes, the host is asked again
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(PlatformDataHelper::GetChannel(), "OPPO");
}

TEST_F(PlatformManagerTest, SwitchesReadBooleansNumbersAndTextsAndFallBackOnAnythingElse) {
    OnDevice();
    NotingPlatformHelper& host = WithHelper();
    struct Case {
        const char* value;
        bool red;
    };
    // The fallback is true, so the false rows prove that the value was really read. "maybe", an
    // array and null are no switch values and leave the fallback in place.
    for (const Case c : {Case{"false", false}, Case{"0", false}, Case{"\"FALSE\"", false},
                         Case{"\"0\"", false}, Case{"true", true}, Case{"1", true}, Case{"\"True\"", true},
                         Case{"\"maybe\"", true}, Case{"[]", true}, Case{"null", true}}) {
        // Host and message hold the same text, so the result does not depend on whether the getter
        // uses the cache or asks the host.
        host.data = std::string(R"({"kIsRedVersion": )") + c.value + "}";
        Message("PlatformManager", "OnUpdateData", host.data);
        EXPECT_EQ(PlatformDataHelper::IsRedVersion(), c.red) << c.value;
    }
    // A numeric pid is returned as text, 1 turns on a switch whose fallback is off, and an object
    // is no usable channel, so VIVO comes back.
    Message("PlatformManager", "OnUpdateData", R"({"kPid": 4711, "kDeviceUntrusted": 1, "kChannel": {}})");
    EXPECT_EQ(PlatformDataHelper::GetPid(), "4711");
    EXPECT_TRUE(PlatformDataHelper::IsDeviceUntrusted());
    EXPECT_EQ(PlatformDataHelper::GetChannel(), "VIVO");
}

TEST_F(PlatformManagerTest, CallsForwardToTheHelperAndTheStorePageSkipsTheNextResumeAdvert) {
    OnDevice();
    WithHelper();
    PlatformManager& m = Manager();
    // Set beforehand so that the last check shows one of the calls below cleared it.
    AdManager::Instance()->isHotSplashValid = true;
    m.Logout(LoginType::WECHAT);
    m.DoBilling("coins_6");
    m.SetData("kRealName", 1);
    // An object is passed to the helper as JSON text, whereas a JSON integer such as the 3 below
    // arrives as a plain int.
    m.SetData("kAdConfig", engine::Json{{"open", true}});
    m.SetData("kNativePress", engine::Json(3));
    m.ShowUserAgreement();
    m.ShowPrivacyPolicy();
    m.OnBackPressed();
    m.GoGameCenter();
    m.GoGameComment();
    m.HideLoadingView();
    m.ShowToast("提现成功!");
    EXPECT_EQ(notes.lines, (std::vector<std::string>{"Logout", "DoBilling coins_6", "SetData kRealName int 1",
                                                     R"(SetData kAdConfig text {"open":true})",
                                                     "SetData kNativePress int 3", "ShowUserAgreement",
                                                     "ShowPrivacyPolicy", "OnBackPressed", "GoGameCenter",
                                                     "GoComment", "HideLoadingView", "ShowToast 提现成功!"}));
    EXPECT_FALSE(AdManager::Instance()->isHotSplashValid);
}

TEST_F(PlatformManagerTest, TheFrameworkAsksThePlatformForToastsTheEditionAndTheDebugSwitch) {
    OnDevice();
    NotingPlatformHelper& host = WithHelper(R"({"kIsRedVersion": false, "kIsDebug": false})");
    TarnFramework::GameTips::PopTips("请先完成引导！");
    EXPECT_EQ(notes.Count("ShowToast 请先完成引导！"), 1);

    auto* holder = engine::GameObject::Create("cash");
    auto* shown = engine::GameObject::Create("balance");
    // Inactive while the component is added and given its list, so the activation that follows
    // runs with guis filled. With the red version off, it hides the listed object.
    holder->SetActive(false);
    holder->AddComponent<TarnFramework::RedPackGUI>()->guis = {shown};
    holder->SetActive(true);
    EXPECT_FALSE(shown->activeSelf());

    LogCapture log;
    TarnFramework::Debugger::Log("quiet");
    EXPECT_FALSE(log.Contains("quiet"));
    // The same call is dropped before this update and printed after it, so the debug switch must
    // be looked up again and not remembered from the first Log.
    host.data = R"({"kIsDebug": true})";
    Message("PlatformManager", "OnUpdateData", host.data);
    TarnFramework::Debugger::Log("loud");
    EXPECT_TRUE(log.Contains("loud"));
}

}  // namespace
