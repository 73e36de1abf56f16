// The HUD's effects layer and the templates of what the HUD creates on it: the combo marker, the floating
// points, the record banners and badge, the tips, the start animation and the flying item icon.
#include "app/scenes/GameHudEffects.h"
#include "app/art/GameArt.h"
#include "app/art/HudArt.h"
#include "app/scenes/GameHudLayout.h"
#include "app/scenes/Scenes.h"
#include "app/templates/ScreenWidgets.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/assets/PoolObject.h"
#include "game/board/CrushEffects.h"
#include "game/screens/GameUIManager.h"

namespace app {
namespace {
using engine::Color;
using engine::RectTransform;
using engine::Vec2;
using namespace widgets;
using namespace hud_layout;

// Floating-score colours by block colour (blue, green, orange, pink, purple): bright top, deeper bottom.
const Game::ColorGradient kScoreGradients[] = {
    {Color::Rgb8(120, 210, 255), Color::Rgb8(40, 130, 240)},
    {Color::Rgb8(150, 240, 120), Color::Rgb8(60, 180, 70)},
    {Color::Rgb8(255, 200, 90), Color::Rgb8(250, 140, 30)},
    {Color::Rgb8(255, 150, 200), Color::Rgb8(235, 80, 150)},
    {Color::Rgb8(210, 160, 255), Color::Rgb8(150, 90, 230)},
};
// Praise for 2, 3, 4, 5 and 6 lines at once.
const char* kPraise[] = {"很好！", "太棒了！", "完美！", "惊艳！", "不可思议！"};
// The praise shows under the points, so a clear at the top of the board keeps it off the score.
constexpr float kPraiseY = -88;
// Tips of the tip container, by index; 4 ends the game.
const char* kTips[] = {"不错！", "很棒！", "太厉害了！", "复活成功！", "没有空位了！"};

// A pop: quick overshoot up, settle, then stay until the clip ends.
std::shared_ptr<const engine::AnimationClip> ChildPop(const std::string& path, float seconds) {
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
    marker->txtCombo = Label(combo, "txtCombo", "", 58, Color::White(), {-66, 4}, {120, 80},
                             engine::Text::Anchor::MiddleRight);
    Label(combo, "caption", "连击", 40, kGold, {56, 0}, {120, 60}, engine::Text::Anchor::MiddleLeft);
    auto* anim = root.AddComponent<engine::SkeletonAnimation>();
    anim->AddClip("animation", ChildPop("combo", 1.4f));
    marker->sgCombo = anim;
}

void BuildCrushScore(engine::GameObject& root) {
    RectTransform* r = RectTransform::Of(&root);
    root.AddComponent<TarnFramework::PoolObject>();
    r->sizeDelta = {300, 100};
    auto* points = root.AddComponent<Game::CrushScore>();
    for (int c = 0; c < Game::blockColorCount; ++c)
        points->crushScoreColor[static_cast<std::size_t>(c)] = kScoreGradients[c];
    points->score = Label(r, "score", "", 60, Color::White(), {0, 0}, {300, 90});
    for (int k = 0; k < 5; ++k) {
        engine::Text* t = Label(r, std::string("praise") + std::to_string(k + 2), kPraise[k], 46 + k * 4,
                                kGold, {0, kPraiseY}, {400, 90});
        t->outline = engine::TextOutline{Color::Rgb8(120, 60, 20, 200), 4};
        auto* anim = t->gameObject()->AddComponent<engine::SkeletonAnimation>();
        anim->AddClip("animation", ChildPop("", 1.0f));
        t->gameObject()->SetActive(false);
        points->commentSG.emplace_back(anim);
    }
}

// A record banner: a golden ribbon with its caption and a burst of stars; it hides itself when played.
void BuildBanner(engine::GameObject& root, const char* caption) {
    RectTransform* r = RectTransform::Of(&root);
    r->sizeDelta = {640, 140};
    root.AddComponent<engine::CanvasGroup>();
    auto clip = std::make_shared<engine::AnimationClip>(*PopClip(2.0f, 0.2f, true));
    // The stars fly out with the pop, behind the ribbon.
    BurstTracks(r, "stars", 14, 320, kGold, 7, *clip, 0.05f, 0.7f);
    Image(r, "ribbon", HudArt::Get().ribbon, {640, 140});
    engine::Text* t = Label(r, "caption", caption, 60, Color::Rgb8(150, 60, 0), {0, 12}, {520, 100});
    t->outline = engine::TextOutline{Color::Rgb8(255, 250, 220, 230), 4};
    auto* anim = root.AddComponent<engine::SkeletonAnimation>();
    anim->AddClip("animation", clip);
    root.AddComponent<Game::CloseAnimation>()->closeType = Game::CloseType::Hide;
}

void BuildItemIcon(engine::GameObject& root) {
    RectTransform* r = RectTransform::Of(&root);
    r->sizeDelta = {120, 120};
    Image(r, "face", HudArt::Get().roundGreen, {120, 120});
    Image(r, "icon", GameArt::Get().IconSprite(engine::Icon::Refresh), {66, 66}, {0, 2});
    Label(r, "count", "x1", 40, Color::White(), {44, -44}, {100, 56});
}

// A tip of the tip container: a dark strip across the board with its text.
void BuildTip(RectTransform* tips, int index) {
    RectTransform* tip = Node(tips, std::string("tip") + std::to_string(index), {720, 130});
    tip->gameObject()->AddComponent<engine::CanvasGroup>();
    Flat(tip, "strip", Color(0.05f, 0.04f, 0.18f, 0.78f), {720, 130});
    engine::Text* t =
        Label(tip, "text", kTips[index], index == Game::GameUIManager::kOverTipIndex ? 62 : 56,
              index == Game::GameUIManager::kOverTipIndex ? Color::White() : kGold, {0, 2}, {680, 110});
    t->outline = engine::TextOutline{Color::Rgb8(90, 30, 120, 220), 5};
    auto* anim = tip->gameObject()->AddComponent<engine::SkeletonAnimation>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->duration = 0.6f;
    clip->Track("", engine::ClipChannel::ScaleY).Key(0, 0.1f, engine::Ease::OutBack).Key(0.5f, 1).Key(1, 1);
    GroupAlpha(*clip, "").Key(0, 0).Key(0.35f, 1).Key(1, 1);
    clip->Track("text", engine::ClipChannel::Scale)
        .Key(0, 1.6f, engine::Ease::OutCubic)
        .Key(0.6f, 1)
        .Key(1, 1);
    anim->AddClip("animation", clip);
    tip->gameObject()->SetActive(false);
}
}  // namespace

void BuildHudEffects(RectTransform* effects, Game::GameUIManager* hud) {
    // "开始挑战！" over the board as a game starts.
    RectTransform* start = Node(effects, "startAnim", {640, 160}, {0, kBannerY});
    start->gameObject()->AddComponent<engine::CanvasGroup>();
    engine::Text* go = Label(start, "text", "开始挑战！", 86, Color::White(), {0, 0}, {640, 140});
    go->outline = engine::TextOutline{Color::Rgb8(200, 90, 20, 230), 7};
    auto* startAnim = start->gameObject()->AddComponent<engine::SkeletonAnimation>();
    startAnim->AddClip("animation", PopClip(1.3f, 0.3f, true));
    start->gameObject()->AddComponent<Game::CloseAnimation>()->closeType = Game::CloseType::Hide;
    start->gameObject()->SetActive(false);
    hud->startAnim = startAnim;

    RectTransform* tips = Node(effects, "eliminateTrans", {720, 140}, {0, kBannerY});
    for (int i = 0; i < 5; ++i) BuildTip(tips, i);
    hud->eliminateTrans = tips;

    // The new-best badge: pops in over the board, then settles beside the best score and glows there.
    RectTransform* badge = Node(effects, "refreshTopNew", {84, 40}, {0, kBannerY});
    Flat(badge, "bg", Color::Rgb8(240, 60, 80), {84, 40}, {}, 20);
    Label(badge, "text", "新纪录", 24, Color::White(), {0, 1}, {84, 40});
    auto* badgeAnim = badge->gameObject()->AddComponent<engine::SkeletonAnimation>();
    {
        auto pop = std::make_shared<engine::AnimationClip>();
        pop->duration = 0.8f;
        pop->Track("", engine::ClipChannel::Scale)
            .Key(0, 0.2f, engine::Ease::OutBack)
            .Key(0.4f, 1.9f, engine::Ease::InOutSine)
            .Key(1, 1.6f);
        badgeAnim->AddClip("start", pop);
        auto glow = std::make_shared<engine::AnimationClip>();
        glow->duration = 1.6f;
        glow->loop = true;
        glow->Track("", engine::ClipChannel::Scale)
            .Key(0, 1, engine::Ease::InOutSine)
            .Key(0.5f, 1.08f, engine::Ease::InOutSine)
            .Key(1, 1);
        badgeAnim->AddClip("animation", glow);
    }
    badge->gameObject()->SetActive(false);
    hud->refreshTopNew = badgeAnim;

    hud->crushCombo = std::make_shared<engine::Template>("CrushCombo", BuildCrushCombo);
    hud->crushScore = std::make_shared<engine::Template>("CrushScore", BuildCrushScore);
    hud->refreshTopAnimTemplate = std::make_shared<engine::Template>(
        "RefreshTopAnim", [](engine::GameObject& root) { BuildBanner(root, "新纪录！"); });
    hud->refreshWeeklyTopAnimTemplate = std::make_shared<engine::Template>(
        "RefreshWeeklyTopAnim", [](engine::GameObject& root) { BuildBanner(root, "本周新纪录！"); });
    hud->refreshIcon = std::make_shared<engine::Template>("RefreshIcon", BuildItemIcon);
}

}  // namespace app
