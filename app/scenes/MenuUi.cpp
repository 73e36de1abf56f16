/*
 * Lays out the main menu's canvas and connects it to MainUIManager. BuildMenuUi creates a canvas
 * drawn by the scene's camera, a safe-area node inside it, then the logo, title, best score,
 * buttons and links as children of that node. The manager's object is created before them but
 * stays inactive while the builders hand it the labels and buttons it keeps; the click handlers
 * capture its pointer. It is switched on last, when those fields are set.
 */
#include "app/art/GameArt.h"
#include "app/scenes/Scenes.h"
#include "app/templates/MenuWidgets.h"
#include "engine/render/Icons.h"
#include "engine/scene/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiCanvas.h"
#include "framework/screen/AdaptationManager.h"
#include "game/screens/MainUIManager.h"

namespace app {
namespace {
using namespace app::menu;
using engine::Text;

// Layout in 720 x 1280 design units. The top of the menu is measured from the top of the safe area, the
// links and the version line from its bottom, above the banner the host shows there (130 units).
constexpr float kLogoY = -250;
constexpr float kTitleY = -400;
constexpr float kTaglineY = -480;
constexpr float kBestY = -560;
constexpr float kStartY = -60;
constexpr Vec2 kStartSize{460, 150};
constexpr float kLoginY = -240;
constexpr Vec2 kLoginSize{400, 110};
constexpr float kLinksY = 215;
constexpr float kVersionY = 165;
constexpr float kLogoBlock = 92;
const Color kTitleOutline = Color::Rgb8(40, 30, 110, 230);
const Color kLinkColor = Color::Rgb8(200, 206, 255);

// A row of glossy blocks, each bobbing on its own beat.
void BuildLogo(RectTransform* top) {
    const GameArt& art = GameArt::Get();
    RectTransform* logo = Node(top, "logo", {5 * kLogoBlock, kLogoBlock * 2}, {0, kLogoY}, {0.5f, 1});
    const int colours[] = {0, 1, 2, 3, 4};
    for (int k = 0; k < 5; ++k) {
        // Odd blocks sit 18 units up and even ones 6 down, a zigzag 24 units high. With a 92-unit
        // pitch the centres run -184, -92, 0, 92, 184, and each 86-unit block leaves a gap of 6.
        const float lift = (k % 2) ? 18.f : -6.f;
        engine::UiImage* block = Image(logo, "block" + std::to_string(k), art.blocks[colours[k]],
                                       {kLogoBlock - 6, kLogoBlock - 6}, {(k - 2) * kLogoBlock, lift});
        auto bob = engine::Tween::LocalMove(block->transform(), {0, 14, 0}, 0.9f + 0.1f * k);
        // SetRelative makes the 14 units an offset from each block's own place; as an absolute
        // target it would pull all five to the same point. Durations grow from 0.9 to 1.3 seconds,
        // so the blocks keep drifting out of step.
        bob->SetRelative().SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
        bob->SetDelay(0.15f * k);
    }
}

void BuildTitle(RectTransform* top) {
    Text* title = Label(top, "title", "方块消消乐", 104, Color::White(), {0, kTitleY}, {660, 140});
    // Label has already placed the text, so after the anchors move to the top centre the position
    // is set again, to make kTitleY count from there.
    title->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    title->rectTransform()->SetAnchoredPosition({0, kTitleY});
    title->outline = engine::TextOutline{kTitleOutline, 7};
    title->shadow = engine::TextShadow{Color(0.05f, 0.02f, 0.2f, 0.5f), {0, 6}};
    Text* tagline = Label(top, "tagline", "拖动方块 · 填满消除", 36, kLinkColor, {0, kTaglineY}, {600, 60});
    tagline->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    tagline->rectTransform()->SetAnchoredPosition({0, kTaglineY});
}

// The caption starts empty; the label is returned so that BuildMenuUi can store it in the
// manager's bestLabel.
Text* BuildBest(RectTransform* top) {
    engine::UiImage* pill = Flat(top, "best", Color(0.05f, 0.05f, 0.25f, 0.45f), {320, 70}, {0, kBestY}, 35);
    pill->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
    pill->rectTransform()->SetAnchoredPosition({0, kBestY});
    Image(pill->rectTransform(), "crown", GameArt::Get().IconSprite(engine::Icon::Crown), {46, 46}, {-118, 2},
          Color::Rgb8(255, 214, 102));
    return Label(pill->rectTransform(), "bestLabel", "", 34, Color::Rgb8(255, 214, 102), {20, 0}, {240, 60});
}

// The handlers hold a raw pointer to the manager, so the links must not be clickable after it is
// gone; both hang under the same safe-area node. The 170-unit links are 210 apart, which leaves
// 40-unit gaps with the bars at -105 and 105 in their middles.
void BuildLinks(RectTransform* safe, Game::MainUIManager* menu) {
    RectTransform* links = Node(safe, "links", {660, 60}, {0, kLinksY}, {0.5f, 0});
    LinkButton(links, "btnUserInfo", "用户协议", 30, kLinkColor, {-210, 0}, {170, 60},
               [menu] { menu->OnUserInfo(); });
    Label(links, "bar1", "|", 28, Color(1, 1, 1, 0.35f), {-105, 0}, {20, 60});
    LinkButton(links, "btnSecretInfo", "隐私政策", 30, kLinkColor, {0, 0}, {170, 60},
               [menu] { menu->OnSecretInfo(); });
    Label(links, "bar2", "|", 28, Color(1, 1, 1, 0.35f), {105, 0}, {20, 60});
    menu->btnLogout = LinkButton(links, "btnLogout", "注销账号", 30, kLinkColor, {210, 0}, {170, 60}, [menu] {
                          menu->OnClickLogout();
                      })->gameObject();
    Text* version = Label(safe, "versionLabel", "", 24, Color(1, 1, 1, 0.5f), {0, kVersionY}, {600, 40});
    version->rectTransform()->SetAnchors({0.5f, 0}, {0.5f, 0});
    version->rectTransform()->SetAnchoredPosition({0, kVersionY});
    menu->versionLabel = version;
}
}  // namespace

void BuildMenuUi() {
    RectTransform* root = RectTransform::Create("MainMenu");
    // Drawn with the scene's camera, so popups come over the menu.
    auto* canvas = root->gameObject()->AddComponent<engine::UiCanvas>();
    canvas->renderMode = engine::UiCanvas::RenderMode::ScreenSpaceCamera;
    // The main camera is looked up once, here, so the scene's camera has to be built before this
    // call, as BuildMenuScene does.
    canvas->worldCamera = engine::Camera::main();
    root->gameObject()->AddComponent<engine::CanvasScaler>();
    root->gameObject()->AddComponent<TarnFramework::AdaptationCanvas>();
    RectTransform* safe = RectTransform::Create("safeArea", root);
    safe->Stretch();
    safe->gameObject()->AddComponent<engine::SafeAreaFitter>();

    engine::GameObject* managerObj = engine::GameObject::Create("MainUIManager", safe->transform());
    // Kept inactive so the manager does not start working before bestLabel, btnWeiXinLogin,
    // btnLogout and versionLabel are filled in.
    managerObj->SetActive(false);
    auto* menu = managerObj->AddComponent<Game::MainUIManager>();

    BuildLogo(safe);
    BuildTitle(safe);
    menu->bestLabel = BuildBest(safe);

    engine::Button* start = CaptionButton(
        safe, "btnStart", "开始游戏", GameArt::Get().Button(palette::ButtonColor::Orange), kStartSize,
        {0, kStartY}, [menu] { menu->GameStart(); }, 60);
    auto pulse = engine::Tween::Scale(start->transform(), 1.05f, 0.7f);
    // Grows to 1.05 and back without end, 0.7 seconds each way.
    pulse->SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    menu->btnWeiXinLogin =
        CaptionButton(
            safe, "btnWeiXinLogin", "微信登录", GameArt::Get().Button(palette::ButtonColor::Green),
            kLoginSize, {0, kLoginY}, [menu] { menu->WeiXinLogin(); }, 44)
            ->gameObject();
    // A child of the login button, so it shows and hides with it. Half the button's height plus 28
    // puts it at -83, just under the lower edge.
    Text* loginHint = Label(menu->btnWeiXinLogin->GetComponent<engine::RectTransform>(), "hint",
                            "绑定微信，红包可提现", 26, kLinkColor, {0, -kLoginSize.y / 2 - 28}, {400, 40});
    loginHint->raycastTarget = false;
    BuildLinks(safe, menu);
    managerObj->SetActive(true);
}

}  // namespace app
