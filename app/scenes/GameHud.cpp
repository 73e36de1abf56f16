#include "app/art/GameArt.h"
#include "app/art/RankArt.h"
#include "app/scenes/Scenes.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/Camera.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "framework/assets/PoolObject.h"
#include "framework/screen/AdaptationManager.h"
#include "game/board/CrushEffects.h"
#include "game/screens/GameUIManager.h"

namespace app {
namespace {
using engine::RectTransform;
using engine::Vec2;

// Layout of the HUD in 720 x 1280 canvas units (100 to a world unit), from the top edge. The gap between the
// score and the board is kept for the combo marker and the floating points, which appear one unit above the
// piece that cleared: over the top row they must not cover the score.
constexpr float kBestY = -55;
constexpr float kScoreY = -120;
const engine::Color kScoreColor = engine::Color::White();
const engine::Color kBestColor = engine::Color::Rgb8(255, 214, 102);
// Floating-score colours by block colour (blue, green, orange, pink, purple): bright top, deeper bottom.
const Game::ColorGradient kScoreGradients[] = {
    {engine::Color::Rgb8(120, 210, 255), engine::Color::Rgb8(40, 130, 240)},
    {engine::Color::Rgb8(150, 240, 120), engine::Color::Rgb8(60, 180, 70)},
    {engine::Color::Rgb8(255, 200, 90), engine::Color::Rgb8(250, 140, 30)},
    {engine::Color::Rgb8(255, 150, 200), engine::Color::Rgb8(235, 80, 150)},
    {engine::Color::Rgb8(210, 160, 255), engine::Color::Rgb8(150, 90, 230)},
};
// Praise for 2, 3, 4, 5 and 6 lines at once.
const char* kPraise[] = {"很好！", "太棒了！", "完美！", "惊艳！", "不可思议！"};
// The praise shows under the points, so a clear at the top of the board keeps it off the score.
constexpr float kPraiseY = -88;

engine::Text* Label(RectTransform* parent, const char* name, int size, engine::Color color, Vec2 anchor,
                    Vec2 pos, Vec2 box) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->SetAnchors(anchor, anchor);
    r->sizeDelta = box;
    r->SetAnchoredPosition(pos);
    auto* t = r->gameObject()->AddComponent<engine::Text>();
    t->fontSize = size;
    t->color = color;
    t->alignment = engine::Text::Anchor::MiddleCenter;
    t->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    t->outline = engine::TextOutline{engine::Color(0, 0, 0, 0.35f), 3};
    return t;
}

// A pop: quick overshoot up, settle, then stay until the clip ends.
std::shared_ptr<const engine::AnimationClip> PopClip(const std::string& path, float seconds) {
    auto c = std::make_shared<engine::AnimationClip>();
    c->duration = seconds;
    c->Track(path, engine::ClipChannel::Scale)
        .Key(0, 0.2f, engine::Ease::OutBack)
        .Key(0.25f, 1.2f)
        .Key(0.4f, 1.0f)
        .Key(1, 1.0f);
    return c;
}

void BuildCrushCombo(engine::GameObject& root) {
    RectTransform* r = RectTransform::Of(&root);
    root.AddComponent<TarnFramework::PoolObject>();
    r->sizeDelta = {240, 100};
    auto* marker = root.AddComponent<Game::CrushCombo>();
    RectTransform* combo = RectTransform::Create("combo", r);
    combo->sizeDelta = {240, 100};
    // "3连击": the count, then the caption.
    marker->txtCombo =
        Label(combo, "txtCombo", 58, engine::Color::White(), {0.5f, 0.5f}, {-66, 4}, {120, 80});
    marker->txtCombo->alignment = engine::Text::Anchor::MiddleRight;
    engine::Text* caption = Label(combo, "caption", 40, kBestColor, {0.5f, 0.5f}, {56, 0}, {120, 60});
    caption->alignment = engine::Text::Anchor::MiddleLeft;
    caption->text = "连击";
    auto* anim = root.AddComponent<engine::SkeletonAnimation>();
    anim->AddClip("animation", PopClip("combo", 1.4f));
    marker->sgCombo = anim;
}

void BuildCrushScore(engine::GameObject& root) {
    RectTransform* r = RectTransform::Of(&root);
    root.AddComponent<TarnFramework::PoolObject>();
    r->sizeDelta = {300, 100};
    auto* points = root.AddComponent<Game::CrushScore>();
    for (int c = 0; c < Game::blockColorCount; ++c)
        points->crushScoreColor[static_cast<std::size_t>(c)] = kScoreGradients[c];
    points->score = Label(r, "score", 60, engine::Color::White(), {0.5f, 0.5f}, {0, 0}, {300, 90});
    // Praise for 2 to 6 lines at once.
    for (int k = 0; k < 5; ++k) {
        RectTransform* p = RectTransform::Create(std::string("praise") + std::to_string(k + 2), r);
        p->sizeDelta = {400, 90};
        p->SetAnchoredPosition({0, kPraiseY});
        auto* t = p->gameObject()->AddComponent<engine::Text>();
        t->text = kPraise[k];
        t->fontSize = 46 + k * 4;
        t->color = kBestColor;
        t->alignment = engine::Text::Anchor::MiddleCenter;
        t->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
        t->outline = engine::TextOutline{engine::Color::Rgb8(120, 60, 20, 200), 4};
        auto* anim = p->gameObject()->AddComponent<engine::SkeletonAnimation>();
        anim->AddClip("animation", PopClip("", 1.0f));
        p->gameObject()->SetActive(false);
        points->commentSG.emplace_back(anim);
    }
}
}  // namespace

void BuildGameHud() {
    RectTransform* root = RectTransform::Create("GameHud");
    auto* canvas = root->gameObject()->AddComponent<engine::UiCanvas>();
    canvas->sortingOrder = 1;
    // Drawn with the board's camera, so the popups' camera and dimmer come over the HUD.
    canvas->renderMode = engine::UiCanvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = engine::Camera::main();
    root->gameObject()->AddComponent<engine::CanvasScaler>();
    root->gameObject()->AddComponent<TarnFramework::AdaptationCanvas>();
    auto* hud = engine::GameObject::Find("GameUIManager")->GetComponent<Game::GameUIManager>();
    // "最高分 300" on one line above the score.
    engine::Text* bestCaption =
        Label(root, "bestCaption", 30, kBestColor, {0.5f, 1}, {-76, kBestY}, {140, 44});
    bestCaption->alignment = engine::Text::Anchor::MiddleRight;
    bestCaption->text = "最高分";
    hud->topScore = Label(root, "topScore", 34, kBestColor, {0.5f, 1}, {76, kBestY}, {140, 44});
    hud->topScore->alignment = engine::Text::Anchor::MiddleLeft;
    hud->curScore = Label(root, "curScore", 84, kScoreColor, {0.5f, 1}, {0, kScoreY}, {400, 100});
    RectTransform* effects = RectTransform::Create("effects", root);
    effects->Stretch();
    hud->hudRoot = effects;
    hud->crushCombo = std::make_shared<engine::Template>("CrushCombo", BuildCrushCombo);
    hud->crushScore = std::make_shared<engine::Template>("CrushScore", BuildCrushScore);
    // The leaderboard button, top right.
    RectTransform* rank = RectTransform::Create("btnRank", root);
    rank->SetAnchors({1, 1}, {1, 1});
    rank->sizeDelta = {96, 96};
    rank->SetAnchoredPosition({-70, -70});
    rank->gameObject()->AddComponent<engine::UiImage>()->sprite =
        GameArt::Get().Button(palette::ButtonColor::Blue);
    rank->gameObject()->AddComponent<engine::Button>()->transition = engine::Selectable::Transition::Scale;
    RectTransform* cup = RectTransform::Create("icon", rank);
    cup->sizeDelta = {64, 64};
    auto* cupImage = cup->gameObject()->AddComponent<engine::UiImage>();
    cupImage->sprite = RankArt::Get().trophy;
    cupImage->raycastTarget = false;
}

}  // namespace app
