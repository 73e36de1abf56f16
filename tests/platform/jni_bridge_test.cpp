// The host bridge over JNI against a real JVM started in-process: the Java test classes record each call and
// answer through the native message method, so these tests prove the call path, the signatures and the
// argument kinds that an Android build uses.
#include <jni.h>

#include <algorithm>

#include "engine/host/JniHost.h"
#include "platform/AdManager.h"
#include "platform/AndroidHelper.h"
#include "platform/GameAdHelper.h"
#include "platform/PlatformDataHelper.h"
#include "platform/PlatformEvent.h"
#include "platform/PlatformManager.h"
#include "platform/TrackManager.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/support/LogCapture.h"

using namespace Game;

namespace {

// One JVM per process (the JNI allows no second one); started on first use and kept.
JavaVM* TheVm() {
    // The initializer runs once, on the first call. A failed start is kept as null and not tried
    // again, so each later SetUp stops at its first assertion.
    static JavaVM* vm = [] {
        // The option below holds a bare pointer into this string, so the text must stay alive and
        // unmoved while the JVM is created.
        static std::string classPath = std::string("-Djava.class.path=") + BP_JNI_CLASSPATH;
        // The casts are needed because JNI declares option strings as non-const. -Xcheck:jni makes
        // the JVM check the use of JNI calls, and -Xrs reduces its use of operating system
        // signals, which the test process shares with it.
        JavaVMOption options[] = {{classPath.data(), nullptr},
                                  {const_cast<char*>("-Xcheck:jni"), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        // Must match the length of the options array, since the JVM has no other way to know it.
        args.nOptions = 3;
        args.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        // Creating the JVM also attaches the calling thread to it. The env pointer is needed only
        // to make the call and is not kept.
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return (JavaVM*)nullptr;
        return created;
    }();
    return vm;
}

class JniBridgeTest : public PlatformFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(TheVm()) << "the JVM did not start";
        std::string error;
        auto host = engine::JniHost::Create(TheVm(), error);
        ASSERT_TRUE(host) << error;
        // Must come before the managers' Init calls, so that what they ask of the host goes to the
        // Java classes.
        engine.host().SetBackend(std::move(host));
        PlatformManager::Instance()->Init();
        // The game's own helpers are used here instead of noting ones, so a request runs the whole
        // way from manager to Java.
        AdManager::Instance()->Init(std::make_unique<GameAdHelper>());
        TrackManager::Instance()->Init();
        Frames(1);
        Drain();  // what start-up asked
    }
    // Every call the Java classes saw since the last drain.
    std::vector<std::string> Drain() {
        // The log is fetched over the same bridge that is under test, so a broken static call or
        // String answer shows up here first.
        const auto r =
            engine.host().CallStatic("com.tarn.plugin.mgr.CallLog", "drain", {}, engine::HostReturn::String);
        EXPECT_FALSE(r.threw()) << *r.exception;
        std::vector<std::string> lines;
        std::string all = r.AsString();
        // Splits at line breaks: "a\nb" gives "a" and "b", then start is 4, past the size of 3,
        // and the loop ends. An empty log gives no lines instead of one empty line. A break at the
        // very end would add an empty last entry.
        for (std::size_t start = 0; !all.empty() && start <= all.size();) {
            // When no break is left, find returns npos and min turns it into the end of the text.
            const std::size_t end = std::min(all.find('\n', start), all.size());
            lines.push_back(all.substr(start, end - start));
            start = end + 1;
        }
        return lines;
    }
    // Lets the Java worker threads finish sending, then delivers what they sent.
    void AwaitAnswers() {
        const auto r = engine.host().CallStatic("com.tarn.plugin.mgr.CallLog", "awaitWorkers");
        EXPECT_FALSE(r.threw()) << *r.exception;
        Frames(1);
    }
};

TEST_F(JniBridgeTest, EveryHostMethodIsCalledWithItsJavaSignature) {
    PlatformManager& p = *PlatformManager::Instance();
    AdManager& a = *AdManager::Instance();
    // The enum crosses as its number, so this arrives as "int 2". Logout below also takes a type,
    // but its Java method gets no argument.
    p.Login(LoginType::ALIPAY);
    p.Logout(LoginType::WECHAT);
    p.GoGameCenter();
    p.GoGameComment();
    p.ShowUserAgreement();
    p.ShowPrivacyPolicy();
    p.OnBackPressed();
    p.HideLoadingView();
    p.DoBilling("coins_6");
    // The channel is read from the answer to getData, which is why that call appears in the
    // expected list at this place.
    EXPECT_EQ(PlatformDataHelper::GetChannel(), "HUAWEI");
    // A number and a text under the same method name need two different Java signatures, and both
    // are called here.
    p.SetData("kRealName", 1);
    p.SetData("kAdConfig", R"({"splash":true})");
    p.ShowToast("提现成功!");
    EXPECT_FALSE(a.IsBannerReady());
    EXPECT_TRUE(a.IsVideoReady());
    a.ShowSplash();
    a.ShowHotSplash();
    a.ShowBanner();
    a.HideBanner();
    // The place name stops on the native side: the Java method takes no argument, unlike the other
    // interstitial calls below.
    a.ShowVideoInterstitial("Game");
    // Passing false turns off the spacing in game time, so the request goes out although the game
    // has only just started.
    a.ShowOptimizedInter("UI_Rank", false);
    a.ShowInterstitial("UI_GameOver");
    a.ShowNative("Home");
    // An event without parameters arrives as a JSON array holding just its name, while the user
    // properties below arrive as JSON objects.
    TrackManager::Instance()->Track("game_start");
    TrackManager::Instance()->UserSet({{"top_score", 12}});
    TrackManager::Instance()->UserAdd({{"total_game", 1}});
    // The whole list is compared in order, so an extra, missing or reordered host call fails the
    // test as well as a wrong argument.
    EXPECT_EQ(Drain(), (std::vector<std::string>{
                           "PlatformManager.login(int 2)",
                           "PlatformManager.logout()",
                           "PlatformManager.goGameCenter()",
                           "PlatformManager.goComment()",
                           "PlatformManager.showUserAgreement()",
                           "PlatformManager.showPrivacyPolicy()",
                           "PlatformManager.onBackPressed()",
                           "PlatformManager.hideLoadingView()",
                           "PlatformManager.doBilling(String coins_6)",
                           "PlatformManager.getData()",
                           "PlatformManager.setData(String kRealName, int 1)",
                           R"(PlatformManager.setData(String kAdConfig, String {"splash":true}))",
                           "PlatformManager.showToast(String 提现成功!)",
                           "AdManager.isBannerReady()",
                           "AdManager.isVideoReady()",
                           "AdManager.showSplash()",
                           "AdManager.showHotSplash()",
                           "AdManager.showBanner(int 0)",
                           "AdManager.hideBanner()",
                           "AdManager.showVideoInterstitial()",
                           "AdManager.showOptimizedInter(String UI_Rank)",
                           "AdManager.showInterstitial(String UI_GameOver)",
                           "AdManager.showNative(String Home)",
                           R"(TrackManager.track(String ["game_start"]))",
                           R"(TrackManager.userSet(String {"top_score":12}))",
                           R"(TrackManager.userAdd(String {"total_game":1}))",
                       }));
}

TEST_F(JniBridgeTest, AnswersFromJavaThreadsReachTheGameOnItsMainThread) {
    std::vector<std::string> heard;
    PlatformEvent::loginEvent.Add([&](LoginType t, const std::string& id) {
        heard.push_back("login " + std::to_string(static_cast<int>(t)) + " " + id);
    });
    PlatformEvent::billingFailEvent.Add(
        [&](const std::string& id) { heard.push_back("billing failed " + id); });
    int rewards = 0;
    PlatformManager::Instance()->Login(LoginType::WECHAT);
    PlatformManager::Instance()->DoBilling("bad_item");
    AdManager::Instance()->ShowVideo("Revival", [&] { ++rewards; });
    // The billing answer is sent from this very thread while the call is still running, and even
    // that one waits in the queue for the next frame.
    EXPECT_TRUE(heard.empty());  // nothing arrives within the call
    AwaitAnswers();
    // The login answer comes from a worker thread, the billing answer from the calling one: either may be
    // first.
    std::sort(heard.begin(), heard.end());
    // Sorting puts "billing" before "login" whichever came first. The 1 is the number of
    // LoginType::WECHAT.
    EXPECT_EQ(heard, (std::vector<std::string>{"billing failed bad_item", "login 1 jni-openid"}));
    EXPECT_EQ(rewards, 1);
    // The finished video is also counted for analytics, and that count is the last event recorded.
    EXPECT_EQ(TrackManager::HostText(TrackManager::events().back()), R"({"reward_video_times":1})");
}

TEST_F(JniBridgeTest, TextsOutsideTheBasicPlaneCrossBothWays) {
    // The emoji lies outside the basic plane: a Java string holds it as two surrogates, standard
    // UTF-8 as four bytes. JNI's modified UTF-8 writes each surrogate on its own in three bytes,
    // so handing texts over unconverted would garble it. This line checks the way from Java, the
    // next one the way to it.
    EXPECT_EQ(PlatformDataHelper::GetNickname(), "小明😀");
    PlatformManager::Instance()->ShowToast("好😀");
    EXPECT_EQ(Drain().back(), "PlatformManager.showToast(String 好😀)");
}

TEST_F(JniBridgeTest, AJavaExceptionOrAMissingMethodIsLoggedAndTheNextCallWorks) {
    LogCapture log;
    // The Java test class answers this text with an exception. The manager's call returns normally
    // and the failure shows only in the log.
    PlatformManager::Instance()->ShowToast("throw");
    EXPECT_TRUE(
        log.Contains("host call com.tarn.plugin.mgr.PlatformManager.showToast failed: "
                     "java.lang.IllegalStateException: the toast was refused"));
    // Called below the managers, because the result with its exception text is needed here and
    // ShowToast does not hand it back.
    const auto missing =
        AndroidHelper::CallAndroidStatic("com.tarn.plugin.mgr.PlatformManager", "noSuchMethod");
    ASSERT_TRUE(missing.threw());
    EXPECT_NE(missing.exception->find("NoSuchMethodError"), std::string::npos) << *missing.exception;
    // The signature is built from the kinds of the arguments, so a text looks for a login that
    // takes a String. Only the one taking an int was used above, and the lookup fails.
    const auto wrongKind =
        AndroidHelper::CallAndroidStatic("com.tarn.plugin.mgr.PlatformManager", "login", {std::string("1")});
    ASSERT_TRUE(wrongKind.threw());
    // The method name and argument kind are right this time, so only the class can be at fault.
    const auto noClass =
        AndroidHelper::CallAndroidStatic("com.tarn.plugin.mgr.Nowhere", "login", {int32_t{1}});
    ASSERT_TRUE(noClass.threw());
    EXPECT_NE(noClass.exception->find("NoClassDefFoundError"), std::string::npos) << *noClass.exception;
    // Empties the log, so that the comparison below sees only the toast that follows.
    Drain();
    // With an exception still pending, JNI allows hardly any further calls. That this toast
    // arrives shows each failure above was cleared before the bridge returned.
    PlatformManager::Instance()->ShowToast("还在");
    EXPECT_EQ(Drain(), std::vector<std::string>{"PlatformManager.showToast(String 还在)"});
}

}  // namespace
