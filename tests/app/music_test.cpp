// The main theme starts with the menu and carries on, not restarted, into the game.
#include "app/automation/BoardDriver.h"
#include "engine/audio/SilentBackend.h"
#include "framework/audio/AudioManager.h"
#include "tests/game/support/GameFixture.h"

namespace {

TEST(Music, TheThemeStartsInTheMenuAndCarriesOnIntoTheGame) {
    TempDir dir;
    app::Options o;
    o.headless = true;
    o.dataDir = dir.path;
    o.seed = 3;
    app::App game(o);
    std::string error;
    ASSERT_TRUE(game.Start(error)) << error;
    game.automation().StepFrames(5);
    ASSERT_EQ(game.engine().activeScene().name, "Menu");
    // The cast gives null if the engine runs on another backend, and the assert below then stops
    // the test before Plays() is read through it.
    auto* audio = dynamic_cast<engine::SilentBackend*>(&game.engine().audio());
    ASSERT_TRUE(audio);
    // A restart of the theme would add another voice record for the same clip, so this count tells
    // a restart from a theme that plays on.
    auto themeStarts = [&] {
        int n = 0;
        for (const engine::PlayRecord& p : audio->Plays())
            n += p.kind == engine::PlayRecord::Kind::kVoice && p.clip == "kMusicMain";
        return n;
    };
    engine::AudioSource* music = TarnFramework::AudioManager::Instance()->musicSource();
    ASSERT_TRUE(music && music->clip);
    EXPECT_EQ(music->clip->name, "kMusicMain");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(themeStarts(), 1);

    // Tap's result tests true when the tap failed, hence ASSERT_FALSE.
    ASSERT_FALSE(app::BoardDriver(game.automation()).Tap("btnStart"));
    game.automation().StepFrames(5);
    ASSERT_EQ(game.engine().activeScene().name, "Game");
    // isPlaying() would hold after a restart too; the count still being 1 is what rules one out.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(themeStarts(), 1);
}

}  // namespace
