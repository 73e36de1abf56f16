#include "app/art/BackgroundArt.h"
#include "app/art/GameArt.h"
#include "app/art/Palette.h"
#include "app/art/PanelArt.h"
#include "app/art/ScreenSprite.h"
#include "app/scenes/GameHudLayout.h"
#include "app/scenes/Scenes.h"
#include "app/sounds/SoundKeys.h"
#include "app/templates/BoardTemplates.h"
#include "app/templates/RankTemplates.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "framework/assets/ResManager.h"
#include "framework/audio/AudioPlayer.h"
#include "framework/screen/AdaptationManager.h"
#include "game/board/GameField.h"
#include "game/flow/CourseManager.h"
#include "game/flow/GameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/screens/GameUIManager.h"

namespace app {
namespace {
// Layout of the game scene in world units; the design area is 7.2 x 12.8 around the origin. The board and
// the tray sit under the HUD's score block (see GameHudLayout.h for the whole screen).
constexpr float kCameraSize = 6.4f;
using hud_layout::kBoardY;
using hud_layout::kTrayY;
constexpr float kTraySlotX[] = {-2.35f, 0.0f, 2.35f};
// The board's panel: 6.6 units of frame around the 6.24 of squares, plus a margin for its shadow.
constexpr float kBoardPanelSize = 7.16f;
constexpr float kBoardPanelMargin = 0.28f / kBoardPanelSize;
constexpr float kBoardPanelRadius = 0.28f / kBoardPanelSize;

// The backdrop, the board's panel behind the squares and the tray's strip, painted at screen resolution.
void BuildSceneArt() {
    using engine::GameObject;
    auto add = [](const char* name, float y, engine::Vec2 size, int order, ScreenSprite::Painter painter) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->transform()->SetLocalPosition({0, y, 0});
        auto* s = go->AddComponent<ScreenSprite>();
        s->worldSize = size;
        s->sortingOrder = order;
        s->painter = std::move(painter);
        go->SetActive(true);
    };
    const float glowY = 0.5f - kBoardY / (2 * kCameraSize);
    add("Background", 0, {}, -100, [glowY](int w, int h) { return art::PaintBackground(w, h, glowY); });
    add("BoardPanel", kBoardY, {kBoardPanelSize, kBoardPanelSize}, -20, [](int w, int h) {
        return art::PaintBoardPanel(w, h, h * kBoardPanelRadius, static_cast<int>(h * kBoardPanelMargin));
    });
    add("TrayPanel", kTrayY, {hud_layout::kTraySize.x, hud_layout::kTraySize.y}, -20,
        [](int w, int h) { return art::PaintTrayPanel(w, h, h * 0.18f); });
}

// The sparkles over the tray when the pieces are refreshed.
void BuildRefreshSparkles(engine::Transform* tray) {
    engine::GameObject* obj = engine::GameObject::Create("refreshPar", tray);
    auto* ps = obj->AddComponent<engine::ParticleSystem>();
    ps->sprite = GameArt::Get().twinkle;
    ps->sortingOrder = 40;
    ps->duration = 0.7f;
    ps->burstCount = 26;
    ps->shape = engine::ParticleSystem::Shape::Line;
    ps->shapeLength = hud_layout::kTraySize.x * 0.9f;
    ps->startSpeed = 1.4f;
    ps->startSize = 0.4f;
    ps->sizeRandom = 0.5f;
    ps->spin = 160;
    ps->sizeOverLife = engine::ParticleSystem::SizeOverLife::Pop;
    ps->startColor = engine::Color::White();
    ps->secondColor = engine::Color::Rgb8(150, 240, 120);
    obj->SetActive(false);
    if (auto* hud = Game::GameUIManager::inst.get()) hud->refreshPar = ps;
}

// The scene's camera, fitted to the screen so the whole 7.2 x 12.8 design area stays visible.
engine::Camera* BuildCamera(engine::Color background) {
    engine::GameObject* cam = engine::GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = kCameraSize;
    camera->backgroundColor = background;
    cam->transform()->SetLocalPosition({0, 0, -10});
    cam->AddComponent<TarnFramework::AdaptationCamera2D>();
    return camera;
}

// The main theme, started by the scene's own player; moving between scenes that ask for the same theme
// does not restart it.
void BuildMusic() {
    engine::GameObject* obj = engine::GameObject::Create("Music");
    obj->SetActive(false);
    auto* player = obj->AddComponent<TarnFramework::AudioPlayer>();
    player->playOnAwake = true;
    player->type = TarnFramework::AudioType::Music;
    player->audioName = std::string(sound::kMusicMain);
    obj->SetActive(true);
}
}  // namespace

void BuildGameScene() {
    using engine::GameObject;
    BuildCamera(palette::kCameraClear);
    BuildMusic();
    BuildSceneArt();

    // Data and flow objects first so the board finds them when the game starts.
    GameObject::Create("GameDataManager")->AddComponent<Game::GameDataManager>();
    GameObject::Create("CourseManager")->AddComponent<Game::CourseManager>();
    GameObject::Create("GameUIManager")->AddComponent<Game::GameUIManager>();
    BuildGameHud();
    if (auto* hud = Game::GameUIManager::inst.get())
        if (GameObject* rankButton = hud->rankBtn.get()) AttachRankButton(*rankButton);

    GameObject* fieldObj = GameObject::Create("GameField");
    fieldObj->SetActive(false);
    fieldObj->transform()->SetLocalPosition({0, kBoardY, 0});
    auto* field = fieldObj->AddComponent<Game::GameField>();
    field->boardField = GameObject::Create("boardField", fieldObj->transform())->transform();
    auto* registry = TarnFramework::ResManager::Instance();
    auto findTemplate = [registry](const char* name) -> engine::TemplateRef {
        if (auto* entry = registry->resDic[TarnFramework::ResManager::kTemplateKey])
            for (auto& a : entry->values)
                if (a->name == name) return std::dynamic_pointer_cast<engine::Template>(a);
        return nullptr;
    };
    field->squareTemplate = findTemplate("Square");
    field->blockGroupTemplate = findTemplate("BlockGroup");
    for (int c = 0; c < 5; ++c) field->crushEffects.push_back(findTemplate(CrushEffectName(c)));
    GameObject* tray = GameObject::Create("tray");
    tray->transform()->SetLocalPosition({0, kTrayY, 0});
    for (float x : kTraySlotX) {
        GameObject* slot = GameObject::Create("touchField", tray->transform());
        slot->transform()->SetLocalPosition({x, 0, 0});
        field->touchFields.push_back(slot->transform());
    }
    fieldObj->SetActive(true);
    BuildRefreshSparkles(tray->transform());
    BuildEffectsLayer();

    GameObject::Create("GameManager")->AddComponent<Game::GameManager>();
}

void BuildMenuScene() {
    BuildCamera(engine::Color::Rgb8(38, 46, 92));
    BuildMusic();
    engine::GameObject* bg = engine::GameObject::Create("Background");
    bg->SetActive(false);
    auto* s = bg->AddComponent<ScreenSprite>();
    s->sortingOrder = -100;
    s->painter = [](int w, int h) { return art::PaintBackground(w, h, 0.45f); };
    bg->SetActive(true);
    BuildMenuUi();
}

}  // namespace app
