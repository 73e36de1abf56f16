/*
 * Fills the resource registry, gives the engine its scenes and runs the start-up hooks. One static
 * scene table serves both registration and the index check, so a scene added there is known to
 * both. The audible flag is file-wide state that is read once while content is registered, so
 * SetSoundsAudible has to run before RegisterContent to influence the sounds.
 */
#include "app/Content.h"

#include "app/scenes/Scenes.h"
#include "app/sounds/SoundRegistry.h"
#include "app/templates/BoardTemplates.h"
#include "app/templates/CourseTemplates.h"
#include "app/templates/EffectTemplates.h"
#include "app/templates/EndScreenTemplates.h"
#include "app/templates/MenuPopupTemplates.h"
#include "app/templates/RankTemplates.h"
#include "app/templates/RewardTemplates.h"
#include "engine/Engine.h"
#include "framework/assets/ResManager.h"
#include "framework/time/TimeManager.h"
#include "framework/time/TimeSetting.h"
#include "framework/ui/IdentitySetting.h"
#include "game/board/BlockGroupDataService.h"
#include "game/data/GameConfigDefault.h"
#include "game/data/GameSettings.h"
#include "game/flow/AppInit.h"
#include "game/rewards/CashLedger.h"
#include "game/rewards/RedEnvelopeConfigService.h"
#include "game/screens/UserOperationManager.h"
#include "server/QnServerSetting.h"

namespace app {

namespace {
// Starts false, so a run that does not call SetSoundsAudible registers its sounds as inaudible.
bool g_audible = false;
}
void SetSoundsAudible(bool audible) {
    g_audible = audible;
}
bool SoundsAudible() {
    return g_audible;
}

void RegisterContent(TarnFramework::ResManager& registry) {
    registry.AddSettings<Game::BlockGroupDataService>();
    registry.AddSettings<Game::GameConfigDefault>();
    registry.AddSettings<Game::GameSettings>();
    registry.AddSettings<Game::RedEnvelopeConfigService>();
    registry.AddSettings<TarnFramework::IdentitySetting>();
    registry.AddSettings<Quillnet::QnServerSetting>();
    registry.AddSettings<TarnFramework::TimeSetting>();
    RegisterBoardTemplates(registry);
    RegisterCourseTemplates(registry);
    RegisterMenuPopupTemplates(registry);
    RegisterRankTemplates(registry);
    RegisterEndScreenTemplates(registry);
    RegisterEffectTemplates(registry);
    RegisterRewardTemplates(registry);
    RegisterSounds(registry, SoundsAudible());
}

const std::vector<SceneEntry>& SceneList() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference. An entry's place in the list carries no meaning; its buildIndex
    // identifies it.
    static const std::vector<SceneEntry> scenes = {
        {kMenuSceneIndex, "Menu", "the main menu", BuildMenuScene},
        {kGameSceneIndex, "Game", "the game, as the menu's start button opens it", BuildGameScene},
        {kLaunchSceneIndex, "Launch", "where a normal start begins (it opens the menu)", BuildLaunchScene},
    };
    return scenes;
}

// Linear search by build index: with the entries 0, 1 and 2, an index of 3 or -1 gives false.
bool IsScene(int buildIndex) {
    for (const SceneEntry& s : SceneList())
        if (s.buildIndex == buildIndex) return true;
    return false;
}

// Meant to run once per engine, since every call adds another sceneLoaded handler and the envelope
// button would then be attached more than once per load.
void RegisterScenes(engine::Engine& engine) {
    for (const SceneEntry& s : SceneList()) engine.RegisterScene(s.buildIndex, s.name, s.build);
    // The envelope button's behaviour goes onto the game screen's anchor as the scene is built.
    engine.sceneLoaded.Add([](const engine::SceneInfo& scene) {
        if (scene.buildIndex == kGameSceneIndex)
            AttachEnvelopeButton(engine::GameObject::Find("redEnvelope"));
    });
}

void RunStartupHooks() {
    TarnFramework::TimeManager::Initialize();
    Game::AppInit::InitApp();
    Game::UserOperationManager::Create();
    // Unconfirmed envelope credits are settled by the first player-data reply.
    Game::CashLedger::Instance();
}

}  // namespace app
