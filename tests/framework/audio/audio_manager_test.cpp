/*
 * Checks which clips are started, when, and how loud, using a silent backend that records plays
 * instead of making sound. Tests talk to AudioManager or AudioPlayer, step the engine, then read
 * the backend's records or the state of the two players. Settings persist through a save store in
 * a temporary directory, and calling Start again acts as an app restart on the same file.
 * AudioManager must be fetched anew after each Start, since the engine behind it has been
 * replaced.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/audio/SilentBackend.h"
#include "engine/store/SaveStore.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioPlayer.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace TarnFramework;

namespace {
// The name is what the play records show, so it identifies the clip that was started.
AudioClipRef Clip(const char* name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(100, 0);
    return c;
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResManager::SetContent([](ResManager& r) {
            auto s = std::make_shared<AudioClipSetting>();
            s->name = "AudioClipSetting";
            // The key kPut appears twice on purpose: hearing "shadowed" would mean that the later
            // entry had won.
            s->audioClips.dic = {
                {"kPut", Clip("put")}, {"kMusic", Clip("music")}, {"kPut", Clip("shadowed")}};
            r.AddSettings(s);
        });
        Start();
    }
    void TearDown() override {
        engine_.reset();
        ResManager::SetContent({});
    }
    // The old engine is destroyed before its store is replaced, because it was given only a raw
    // pointer to that store. Store and backend are both set before a test first asks for
    // AudioManager.
    void Start() {
        engine_.reset();
        store_ = SaveStore::Open(dir_.path / "save.db");
        engine_ = std::make_unique<Engine>();
        engine_->SetSaveStore(store_.get());
        auto backend = std::make_unique<SilentBackend>();
        // Ownership moves to the engine two lines down, so this raw pointer is kept for reading
        // records and is valid until the next Start or TearDown.
        silent_ = backend.get();
        engine_->SetAudioBackend(std::move(backend));
    }
    // Lists one-shot plays in order, leaving out music voices. A play at volume 0 is marked, so a
    // muted sound differs from one that did not play.
    std::vector<std::string> OneShots() {
        std::vector<std::string> out;
        for (auto& p : silent_->Plays())
            if (p.kind == PlayRecord::Kind::kOneShot)
                out.push_back(p.clip + (p.volume > 0 ? "" : " (muted)"));
        return out;
    }
    // Members are destroyed in reverse order, so the store is closed before the directory holding
    // its file goes.
    TempDir dir_;
    std::unique_ptr<SaveStore> store_;
    std::unique_ptr<Engine> engine_;
    SilentBackend* silent_ = nullptr;
};
}  // namespace

TEST_F(AudioTest, SoundPlaysOneFrameLaterAndUnknownKeysPlayNothing) {
    AudioManager* a = AudioManager::Instance();
    engine_->Step(0.016f);
    a->PlaySound("kPut");
    a->PlaySound("kMissing");
    EXPECT_TRUE(OneShots().empty());
    engine_->Step(0.016f);
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"put"}));
}

// Muting sets the volume of a play and does not drop it. The single entry at the end also shows
// that switching sound on starts nothing again.
TEST_F(AudioTest, MutedSoundStillRunsSilentlyAndSwitchingOnDoesNotReplay) {
    AudioManager* a = AudioManager::Instance();
    engine_->Step(0.016f);
    a->SetSoundOn(false);
    a->PlaySound("kPut");
    engine_->Step(0.016f);
    a->SetSoundOn(true);
    engine_->Step(0.016f);
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"put (muted)"}));
}

TEST_F(AudioTest, SameMusicIsNotRestartedAndMutedMusicKeepsPlaying) {
    AudioManager* a = AudioManager::Instance();
    engine_->Step(0.016f);
    a->SetMusicOn(false);
    a->PlayMusic("kMusic");
    a->PlayMusic("kMusic");
    // Counts music starts by adding one for each voice record. Two requests for the same clip must
    // leave this at 1.
    auto starts = [&] {
        int n = 0;
        for (auto& p : silent_->Plays()) n += p.kind == PlayRecord::Kind::kVoice;
        return n;
    };
    EXPECT_EQ(starts(), 1);
    EXPECT_TRUE(a->musicSource()->isPlaying());
    EXPECT_TRUE(a->musicSource()->mute());
    a->SetMusicOn(true);
    EXPECT_FALSE(a->musicSource()->mute());
    // Not even once it has stopped: only a different clip starts the player.
    a->musicSource()->Stop();
    a->PlayMusic("kMusic");
    EXPECT_EQ(starts(), 1);
    EXPECT_FALSE(a->musicSource()->isPlaying());
}

// Destroying the engine alone does not write the switches, so the first change is lost. Pause
// writes them, and the second restart finds both the switch and the 0.25 volume.
TEST_F(AudioTest, SwitchesSurviveARestartOnlyAfterPauseOrQuit) {
    AudioManager::Instance()->SetSoundOn(false);
    Start();  // no pause, no quit: lost
    EXPECT_TRUE(AudioManager::Instance()->IsSoundOn());
    AudioManager::Instance()->SetSoundOn(false);
    AudioManager::Instance()->SetMusicVolume(0.25f);
    engine_->Pause();
    Start();
    EXPECT_FALSE(AudioManager::Instance()->IsSoundOn());
    EXPECT_FLOAT_EQ(AudioManager::Instance()->MusicVolume(), 0.25f);
}

TEST_F(AudioTest, ThePlayersFollowTheStoredSwitchesAndVolumes) {
    AudioManager::Instance()->SetMusicOn(false);
    AudioManager::Instance()->SetSoundVolume(0.5f);
    engine_->Pause();
    Start();
    AudioManager* a = AudioManager::Instance();
    engine_->Step(0.016f);  // the players are made as the manager starts
    ASSERT_NE(a->musicSource(), nullptr);
    ASSERT_NE(a->soundSource(), nullptr);
    EXPECT_TRUE(a->musicSource()->mute());  // music switched off stays silent after a restart
    EXPECT_FALSE(a->soundSource()->mute());
    EXPECT_FLOAT_EQ(a->soundSource()->volume(), 0.5f);
    EXPECT_FLOAT_EQ(a->musicSource()->volume(), 1.0f);
    // Changes reach the players at once.
    a->SetMusicVolume(0.3f);
    a->SetSoundVolume(0.2f);
    EXPECT_FLOAT_EQ(a->musicSource()->volume(), 0.3f);
    EXPECT_FLOAT_EQ(a->soundSource()->volume(), 0.2f);
}

TEST_F(AudioTest, AudioPlayerPlaysOnActivationWithItsDelay) {
    AudioManager::Instance();
    GameObject* obj = GameObject::Create("player");
    // Inactive while it is set up, so the activation below sees the finished settings.
    obj->SetActive(false);
    auto* p = obj->AddComponent<AudioPlayer>();
    p->playOnAwake = true;
    p->audioName = "kPut";
    p->delay = true;
    p->delayTime = 0.5f;
    obj->SetActive(true);
    // Twenty steps make 0.4 s, short of the 0.5 s delay. Ten more reach 0.6 s, which also covers
    // the extra frame a sound needs.
    for (int i = 0; i < 20; ++i) engine_->Step(0.02f);
    EXPECT_TRUE(OneShots().empty());
    for (int i = 0; i < 10; ++i) engine_->Step(0.02f);
    EXPECT_EQ(OneShots(), (std::vector<std::string>{"put"}));
}

TEST(AudioDictionaryTest, LookupsFindTheFirstEntryOfAKeyAddedEitherWay) {
    AudioDictionary d;
    d.dic = {{"kPut", Clip("put")}, {"kCombo1", Clip("combo1")}};
    d.dic.push_back({"kPut", Clip("shadowed")});
    d.dic.push_back({"kCombo10", Clip("combo10")});
    // Keys cut from this string are not null-terminated. The 7-character view is "kCombo1"
    // followed directly by '0', so a lookup that ignored the view's length would miss it or find
    // the wrong clip.
    const std::string_view longer = "kCombo10 and more";
    const struct {
        std::string_view key;
        const char* clip;  // null: not found
    } cases[] = {
        {"kPut", "put"},
        {"kCombo1", "combo1"},
        {longer.substr(0, 8), "combo10"},
        {longer.substr(0, 7), "combo1"},
        {"kCombo", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        // A fresh null reference for each case, so a miss cannot appear to return the clip found
        // before it.
        AudioClipRef clip;
        EXPECT_EQ(d.TryGetValue(c.key, clip), c.clip != nullptr) << c.key;
        EXPECT_EQ(clip ? clip->name : "", c.clip ? c.clip : "") << c.key;
    }
    ASSERT_EQ(d.dic.size(), 4u);
    EXPECT_EQ(d.dic[2].value->name, "shadowed");  // kept, in the order added
}
