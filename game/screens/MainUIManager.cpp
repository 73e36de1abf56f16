/*
 * Runs the main menu: the buttons start the game scene, ask for a login, open the log-off popup or
 * show the legal texts, and UpdateUI redraws the buttons and labels from the current data. Binding
 * WeChat takes two steps: WeiXinLogin only asks the platform, and the answer comes back through
 * loginEvent to OnLogin, which stores the id and sends the bind request.
 */
#include "game/screens/MainUIManager.h"

#include "engine/core/Application.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Debugger.h"
#include "framework/popups/PopupManager.h"
#include "framework/ui/GameTips.h"
#include "game/data/GameConfigManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/CourseManager.h"
#include "game/screens/LogoffBorder.h"
#include "platform/AdManager.h"
#include "platform/PlatformDataHelper.h"
#include "platform/PlatformEvent.h"
#include "platform/PlatformManager.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"

namespace Game {
namespace {
constexpr int kGameScene = 1;

void PlayButton() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
}
}  // namespace

void MainUIManager::OnEnable() {
    UpdatableBehaviour::OnEnable();
    // Paired with the Remove in OnDisable, so a disabled menu does not answer logins.
    PlatformEvent::loginEvent.Add(this, &MainUIManager::OnLogin);
}

void MainUIManager::OnDisable() {
    UpdatableBehaviour::OnDisable();
    PlatformEvent::loginEvent.Remove(this, &MainUIManager::OnLogin);
}

void MainUIManager::Start() {
    UpdateUI();
    const auto& flags = UserGameDataManager::Instance()->data.courseFlags;
    const auto lesson = static_cast<std::size_t>(CourseType::FirstPut);
    // The size test must come first: a record with fewer flags than the lesson's index would be
    // read out of bounds. Such a record counts as the lesson not done.
    if (lesson < flags.size() && flags[lesson] == 1) AdManager::Instance()->ShowBanner(false);
}

void MainUIManager::UpdateUI() {
    if (btnLogout) btnLogout->SetActive(offersLogout);
    // Shown only while the cash edition runs, no account id is stored and the channel is not OPPO.
    if (btnWeiXinLogin)
        btnWeiXinLogin->SetActive(PlatformDataHelper::IsRedVersion() &&
                                  Quillnet::QnDataManager::Instance()->data.openId.empty() &&
                                  PlatformDataHelper::GetChannel() != kOppoChannel);
    if (versionLabel)
        versionLabel->text =
            "Ver:" + engine::Application::version() + "_" + GameConfigManager::Instance()->data.version;
    if (bestLabel)
        bestLabel->text = "最高分 " + std::to_string(UserGameDataManager::Instance()->data.bestScore);
}

void MainUIManager::GameStart() {
    PlayButton();
    engine::Engine::Current().LoadScene(kGameScene);
}

void MainUIManager::WeiXinLogin() {
    PlatformManager::Instance()->Login(LoginType::WECHAT);
    PlayButton();
}

void MainUIManager::OnLogin(LoginType /*type*/, const std::string& id) {
    // A login that names no account binds nothing.
    if (id.empty()) {
        TarnFramework::Debugger::Log("login answered without an id; nothing bound");
        return;
    }
    // Stored before the button is hidden, since UpdateUI decides from openId and would show the
    // button again at its next refresh.
    Quillnet::QnDataManager::Instance()->data.openId = id;
    Quillnet::QnHttpRequest::RequestBindWx();
    if (btnWeiXinLogin) btnWeiXinLogin->SetActive(false);
    TarnFramework::GameTips::PopTips(kBoundTip);
}

void MainUIManager::OnClickLogout() {
    PlayButton();
    TarnFramework::PopupManager::Instance()->Show<LogoffBorder>();
}

void MainUIManager::OnUserInfo() {
    PlayButton();
    PlatformManager::Instance()->ShowUserAgreement();
}

void MainUIManager::OnSecretInfo() {
    PlayButton();
    PlatformManager::Instance()->ShowPrivacyPolicy();
}

}  // namespace Game
