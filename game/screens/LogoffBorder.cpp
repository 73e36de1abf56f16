#include "game/screens/LogoffBorder.h"

#include "engine/store/SaveStore.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Debugger.h"
#include "game/board/GameSaveDataManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/CourseManager.h"
#include "platform/PlatformManager.h"
#include "server/QnHttpRequest.h"

namespace Game {
namespace {
constexpr int kMenuScene = 0;
}

void LogoffBorder::OnClickConfirm() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    auto* users = UserGameDataManager::Instance();
    const int32_t tutorialStep = users->data.tutorialStep;
    if (engine::SaveStore* store = engine::Engine::Current().saveStore())
        if (!store->DeleteAllPrefs())
            TarnFramework::Debugger::Log("log-off: the preference store was not wiped");
    auto* saved = GameSaveDataManager::Instance();
    saved->ResetData();
    users->ResetData();
    users->data.tutorialStep = tutorialStep;
    // The kept step says the lesson is known; its flag says so to the lesson itself. Without it the lesson,
    // and with it the once-only new-user envelope, would come round again on the same server account.
    if (users->IsFinishTutorial())
        users->data.courseFlags[static_cast<std::size_t>(CourseType::FirstPut)] = 1;
    // Written at once: a log-off must hold even if the application is killed before its next save.
    saved->Save();
    users->Save();
    engine::Engine::Current().LoadScene(kMenuScene);
    Close();
    PlatformManager::Instance()->Logout(LoginType::WECHAT);
    Quillnet::QnHttpRequest::RequestLogin();
}

void LogoffBorder::OnClickCancel() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    Close();
}

}  // namespace Game
