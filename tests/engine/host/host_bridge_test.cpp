/*
 * Exercises the path from a host message to a component, and the values that cross the same
 * border. Messages go into a queue with Post, from whichever thread, and Engine::Step hands them
 * to the receivers on the object they name, so a test posts, steps and then reads what its
 * Listener noted. Calls in the other direction are checked without a backend. The last two tests
 * need no engine: they cover UTF-8 and UTF-16 conversion and the locale and device values of
 * SystemInfo.
 */
#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "engine/core/SystemInfo.h"
#include "engine/host/HostBridge.h"
#include "engine/host/HostReceiver.h"
#include "engine/host/Utf16.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Notes what arrives, and on which thread and frame.
class Listener : public Component, public HostReceiver {
  public:
    std::vector<std::string> heard;
    std::vector<std::thread::id> threads;
    std::vector<int64_t> frames;
    std::string postOnUpdate;  // posts this message from its Update, once

    bool ReceiveHostMessage(std::string_view method, const std::string& arg) override {
        static constexpr std::array<HostMethod<Listener>, 2> kMethods{{
            {"OnPing", &Listener::OnPing},
            {"OnEcho", &Listener::OnEcho},
        }};
        // A name in the table runs its handler; one that is not, such as OnNothing, ends in a log
        // line.
        return DispatchHostMessage(*this, kMethods, method, arg);
    }

  protected:
    void Update() override {
        if (postOnUpdate.empty()) return;
        // The exchange empties postOnUpdate as the message is built, so later updates return early
        // and the text is posted once.
        Engine::Current().host().Post({gameObject()->name(), "OnPing", std::exchange(postOnUpdate, "")});
    }

  private:
    void OnPing(const std::string& arg) {
        heard.push_back(arg);
        threads.push_back(std::this_thread::get_id());
        frames.push_back(Time::frameCount());
    }
    void OnEcho(const std::string& arg) {
        heard.push_back("echo " + arg);
        // An answer sent while delivering waits for the next frame.
        Engine::Current().host().Post({gameObject()->name(), "OnPing", "after " + arg});
    }
};

class HostBridgeTest : public ::testing::Test {
  protected:
    Engine engine;
    Listener* Make(const std::string& name) { return GameObject::Create(name)->AddComponent<Listener>(); }
};

TEST_F(HostBridgeTest, MessagesFromManyThreadsArriveOnTheMainThreadInTheirOrder) {
    Listener* l = Make("PlatformManager");
    constexpr int kThreads = 4, kEach = 300;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([this, t] {
            for (int i = 0; i < kEach; ++i)
                engine.host().Post(
                    {"PlatformManager", "OnPing", std::to_string(t) + ":" + std::to_string(i)});
        });
    // Joining first puts all 4 * 300 = 1200 messages in the queue before the step. That total has
    // to fit in HostMessageQueue::kCapacity, since a full queue drops its oldest entries.
    for (auto& p : posters) p.join();
    EXPECT_TRUE(l->heard.empty());  // nothing runs outside a frame
    engine.Step(0.016f);
    ASSERT_EQ(l->heard.size(), static_cast<std::size_t>(kThreads * kEach));
    // next[t] is the number expected next from thread t: "2:17" is right only when next[2] is 17.
    // The order between threads depends on scheduling and is not checked.
    std::array<int, kThreads> next{};
    for (std::size_t k = 0; k < l->heard.size(); ++k) {
        EXPECT_EQ(l->threads[k], std::this_thread::get_id());
        const std::string& h = l->heard[k];
        const int t = std::stoi(h.substr(0, h.find(':')));
        EXPECT_EQ(std::stoi(h.substr(h.find(':') + 1)), next[static_cast<std::size_t>(t)]++)
            << "thread " << t;
    }
}

TEST_F(HostBridgeTest, MessagesSentDuringAFrameOrADeliveryWaitForTheNextFrame) {
    Listener* l = Make("AdManager");
    engine.Step(0.016f);
    l->postOnUpdate = "from update";
    engine.Step(0.016f);
    EXPECT_TRUE(l->heard.empty());
    engine.Step(0.016f);
    ASSERT_EQ(l->heard, std::vector<std::string>{"from update"});
    EXPECT_EQ(l->frames[0], Time::frameCount());

    l->heard.clear();
    engine.host().Post({"AdManager", "OnEcho", "x"});
    // OnEcho posts its answer in the middle of this delivery, so the step must stop at the
    // messages it began with; "after x" comes one step later.
    engine.Step(0.016f);
    EXPECT_EQ(l->heard, std::vector<std::string>{"echo x"});
    engine.Step(0.016f);
    EXPECT_EQ(l->heard, (std::vector<std::string>{"echo x", "after x"}));
}

TEST_F(HostBridgeTest, EveryReceiverOnTheNamedActiveObjectGetsTheMessageAndStrayOnesAreLogged) {
    Listener* a = Make("AdManager");
    Listener* b = a->gameObject()->AddComponent<Listener>();
    Listener* hidden = Make("AdMask");
    hidden->gameObject()->SetActive(false);
    LogCapture log;
    for (HostMessage m :
         {HostMessage{"AdManager", "OnPing", "both"}, HostMessage{"AdManager", "OnNothing", "?"},
          HostMessage{"Nobody", "OnPing", "?"}, HostMessage{"AdMask", "OnPing", "?"}})
        engine.host().Post(m);
    engine.Step(0.016f);
    EXPECT_EQ(a->heard, std::vector<std::string>{"both"});
    EXPECT_EQ(b->heard, std::vector<std::string>{"both"});
    EXPECT_TRUE(hidden->heard.empty());
    EXPECT_TRUE(log.Contains("AdManager.OnNothing: the object has no such method"));
    EXPECT_TRUE(log.Contains("Nobody.OnPing: no active object"));
    EXPECT_TRUE(log.Contains("AdMask.OnPing: no active object"));
}

TEST_F(HostBridgeTest, AFloodedQueueKeepsTheNewestMessages) {
    Listener* l = Make("PlatformManager");
    // Three more than the queue holds: numbers 0, 1 and 2 are pushed out, so the first one heard
    // is "3".
    const std::size_t n = HostMessageQueue::kCapacity + 3;
    for (std::size_t i = 0; i < n; ++i) engine.host().Post({"PlatformManager", "OnPing", std::to_string(i)});
    // The capture starts after the posts, so the dropped count must be logged by the step and not
    // by Post.
    LogCapture log;
    engine.Step(0.016f);
    ASSERT_EQ(l->heard.size(), HostMessageQueue::kCapacity);
    EXPECT_EQ(l->heard.front(), "3");
    EXPECT_EQ(l->heard.back(), std::to_string(n - 1));
    EXPECT_TRUE(log.Contains("3 dropped"));
}

TEST_F(HostBridgeTest, WithoutABackendTheBridgeIsTheEditorAndCallsAnswerNothing) {
    EXPECT_EQ(engine.host().platform(), HostPlatform::Editor);
    EXPECT_EQ(engine.host().backend().Name(), "none");
    // A call with no backend is not an error: the result carries no exception and reads as false
    // or as empty text, whichever type is asked of it.
    const HostResult r =
        engine.host().CallStatic("com.tarn.plugin.mgr.AdManager", "isVideoReady", {}, HostReturn::Bool);
    EXPECT_FALSE(r.threw());
    EXPECT_FALSE(r.AsBool());
    EXPECT_EQ(r.AsString(), "");
}

TEST(Utf16Test, TextCrossesIntactAndBrokenTextBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
        std::string back;  // what returns to UTF-8
    };
    // Each broken byte gives one replacement character, so the two bytes left of a three-byte
    // character become two. The explicit length of 3 keeps the text after the zero byte, which a
    // plain literal would lose.
    const Case cases[] = {
        {"kChannel", u"kChannel", "kChannel"},
        {"广告加载中...", u"广告加载中...", "广告加载中..."},
        {"玩家😀", u"玩家\xD83D\xDE00", "玩家😀"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"\xFF"
         "x",
         u"\xFFFDx", "\xEF\xBF\xBDx"},
        {"\xE4\xB8", u"\xFFFD\xFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(c.utf8)), c.back) << c.utf8;
    }
    // Lone surrogates from Java cannot be UTF-8.
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"\xD83Dx")), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf16ToUtf8(std::u16string(u"x\xDE00")), "x\xEF\xBF\xBD");
}

TEST(SystemInfoTest, LanguageFollowsTheLocaleAndTheDeviceIdIsStable) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    };
    // The region or script picks the Chinese variant: CN is simplified, TW and Hant are
    // traditional, and a bare zh stays the general value. Both _ and - separate the parts.
    for (const Case c :
         {Case{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
          Case{"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
          Case{"zh-Hant-HK", SystemLanguage::ChineseTraditional}, Case{"zh", SystemLanguage::Chinese},
          Case{"en_US.UTF-8", SystemLanguage::English}, Case{"de_DE", SystemLanguage::Other}})
        EXPECT_EQ(SystemInfo::LanguageFromLocale(c.locale), c.language) << c.locale;
    const std::string& id = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id, SystemInfo::DeviceUniqueIdentifier());
}

}  // namespace
