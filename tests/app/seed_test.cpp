// A seed names a game: the same seed deals the same pieces whatever the cosmetic effects do, and a launch
// without one draws a fresh seed from the device and logs it for a replay.
#include "engine/scene/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "tests/game/support/GameFixture.h"
#include "tests/support/LogCapture.h"

namespace {

class SeedTest : public GameFixture {
  protected:
    engine::Json Tray() { return app_->dump().Build(app_->engine())["tray"]; }

    // Plays out a tray of three single blocks on an empty board and returns the tray dealt next. With
    // `extraEffects`, every move also plays particles and a shake that the game itself does not have.
    engine::Json NextDeal(uint64_t seed, bool extraEffects) {
        FreshData();
        Store("UserGameData", kVeteran);
        Store("GameSaveData", SavedGame({}, {1, 1, 1}));
        Launch(seed);
        engine::ParticleSystem* sparks = nullptr;
        engine::Transform* shaken = nullptr;
        if (extraEffects) {
            engine::GameObject* fx = engine::GameObject::Create("extraEffect");
            sparks = fx->AddComponent<engine::ParticleSystem>();
            shaken = fx->transform();
        }
        const int squares[] = {0, 18, 36};
        for (int slot = 0; slot < 3; ++slot) {
            if (sparks) {
                sparks->Play();
                engine::Tween::ShakePosition(shaken, 0.3f, 0.5f);
            }
            Drag(slot, squares[slot]);
            Frames(5);
        }
        Wait(0.5);
        return Tray();
    }
};

TEST_F(SeedTest, EffectsDoNotChangeWhatASeedDeals) {
    const engine::Json plain = NextDeal(31, false);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_EQ(NextDeal(31, true), plain);
    EXPECT_EQ(NextDeal(31, false), plain);
}

TEST_F(SeedTest, ALaunchWithoutASeedDrawsOneAndLogsItForAReplay) {
    auto launch = [&](std::optional<uint64_t> seed) {
        FreshData();
        app::Options o;
        o.headless = true;
        o.dataDir = data_->path;
        o.seed = seed;
        o.scene = 1;
        app_ = std::make_unique<app::App>(o);
        std::string error;
        EXPECT_TRUE(app_->Start(error)) << error;
        Frames(3);
        return Tray();
    };
    std::optional<uint64_t> first, second;
    engine::Json dealt;
    {
        LogCapture log;
        dealt = launch(std::nullopt);
        first = app_->seed();
        EXPECT_TRUE(log.Contains("--seed " + std::to_string(*first))) << "the seed is not logged";
    }
    launch(std::nullopt);
    second = app_->seed();
    EXPECT_NE(*first, *second);
    {
        LogCapture log;
        EXPECT_EQ(launch(*first), dealt);
        EXPECT_FALSE(log.Contains("--seed")) << "a given seed needs no replay hint";
    }
}

}  // namespace
