// The game screen's overlay: the top bar (balance and settings), the score block, the refresh and envelope
// buttons beside it, and the layer the HUD's effects appear in.
#include "app/art/GameArt.h"
#include "app/art/HudArt.h"
#include "app/scenes/GameHudEffects.h"
#include "app/scenes/GameHudLayout.h"
#include "app/scenes/Scenes.h"
#include "app/templates/ScreenWidgets.h"
#include "engine/scene/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/UiCanvas.h"
#include "framework/screen/AdaptationManager.h"
#include "game/screens/GameUIManager.h"
#include "game/screens/SgHint.h"

namespace app {
namespace {
using engine::Color;
using engine::RectTransform;
using engine::Vec2;
using namespace widgets;
using namespace hud_layout;

// The balance in the top bar's left: the red packet the credits fly into, the sum, and the button to the
// withdrawal screen; under it the hint that a withdrawal is possible and the "+amount" flash.
void BuildCash(RectTransform* topInfo, Game::GameUIManager* hud) {
    const HudArt& art = HudArt::Get();
    RectTransform* cash = Node(topInfo, "cash", kCashSize, {kEdgeMargin + kCashSize.x / 2, 0}, {0, 0.5f});
    engine::UiImage* pill = Image(cash, "pill", art.pill, kCashSize);
    pill->type = engine::UiImage::Type::Sliced;
    pill->border = {HudArt::kPillBorder, HudArt::kPillBorder, HudArt::kPillBorder, HudArt::kPillBorder};
    pill->rectTransform()->Stretch();
    Image(cash, "imgRedPacket", art.redPacket, {46, 58}, {-kCashSize.x / 2 + 40, 1});
    // One label shows the balance and the hint owns it: it refreshes every second, and the HUD writing its
    // two-decimal form at start would make the sum jump from "8.00" to "8" a second later.
    engine::Text* balance =
        Label(cash, "txtCash", "0", 34, kGold, {-34, 2}, {116, 56}, engine::Text::Anchor::MiddleRight);
    // A large balance shrinks to stay beside the packet.
    balance->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    balance->bestFit = true;
    balance->bestFitMinSize = 18;
    balance->bestFitMaxSize = 34;
    Label(cash, "unit", "元", 26, kGold, {38, 0}, {36, 50});
    engine::Button* withdraw = CaptionButton(
        cash, "btnCash", "提现", GameArt::Get().Button(palette::ButtonColor::Orange), {92, 54},
        {kCashSize.x / 2 - 52, 0}, [hud] { hud->GetCash(); }, nullptr, 28);
    (void)withdraw;
    auto* hint = cash->gameObject()->AddComponent<Game::SgHint>();
    hint->txtCash = balance;
    // "可提现": a bubble nodding beside the balance while some withdrawal is possible.
    constexpr float bubbleX = kCashSize.x / 2 + 70;
    engine::UiImage* bubble =
        Flat(cash, "sgGetCashHint", Color::Rgb8(255, 92, 72), {116, 42}, {bubbleX, 0}, 21);
    Label(bubble->rectTransform(), "text", "可提现", 24, Color::White(), {0, 1}, {116, 42});
    auto* bounce = bubble->gameObject()->AddComponent<engine::SkeletonAnimation>();
    {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->duration = 0.9f;
        clip->loop = true;
        clip->Track("", engine::ClipChannel::PositionX)
            .Key(0, bubbleX, engine::Ease::OutQuad)
            .Key(0.5f, bubbleX + 8, engine::Ease::InQuad)
            .Key(1, bubbleX);
        bounce->AddClip("animation", clip);
    }
    bubble->gameObject()->SetActive(false);
    hint->sgGetCashHint = bounce;
    engine::Text* plus = Label(cash, "txtAddCash", "", 34, kGold, {-18, -48}, {160, 50});
    plus->gameObject()->SetActive(false);
    hint->txtAddCash = plus;
    hud->cash = cash->gameObject();
}

void BuildTopBar(RectTransform* safe, Game::GameUIManager* hud) {
    const HudArt& art = HudArt::Get();
    RectTransform* topInfo = RectTransform::Create("topInfo", safe);
    topInfo->SetAnchors({0, 1}, {1, 1});
    topInfo->pivot = {0.5f, 1};
    topInfo->sizeDelta = {0, kTopBarHeight};
    topInfo->SetAnchoredPosition({0, 0});
    hud->topInfo = topInfo;
    BuildCash(topInfo, hud);
    RoundButton(topInfo, "btnSetting", art.roundPurple, GameArt::Get().IconSprite(engine::Icon::Gear),
                kTopButton, {-kEdgeMargin - kTopButton / 2, 0}, {1, 0.5f}, [hud] { hud->OnSetting(); });
    // The leaderboard button's anchor; the leaderboard screens attach their behaviour to it.
    engine::Button* rank =
        RoundButton(topInfo, "btnRank", art.roundBlue, art.trophy, kTopButton,
                    {-kEdgeMargin - kTopButton * 1.5f - kTopButtonGap, 0}, {1, 0.5f}, nullptr);
    hud->rankBtn = rank->gameObject();
}

// Best score over the current one; the combo glow behind the score.
void BuildScoreBlock(RectTransform* root, Game::GameUIManager* hud) {
    const GameArt& art = GameArt::Get();
    // The glow and burst go first so the score is drawn over them.
    engine::UiImage* glow = Image(root, "sgComboIdle", art.glow, kComboGlowSize, {0, kScoreY}, kComboGlow);
    auto* idle = glow->gameObject()->AddComponent<engine::SkeletonAnimation>();
    idle->AddClip("idle", PulseClip(1.2f, 1.12f, 0.45f, 0.85f));
    glow->gameObject()->SetActive(false);
    hud->sgComboIdle = idle;
    engine::UiImage* burst =
        Image(root, "sgComboEffect", HudArt::Get().softRing, {220, 220}, {0, kScoreY}, kGold);
    burst->color.a = 0;
    auto* combo = burst->gameObject()->AddComponent<engine::SkeletonAnimation>();
    {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->duration = 0.5f;
        clip->Track("", engine::ClipChannel::Scale).Key(0, 0.5f, engine::Ease::OutCubic).Key(1, 1.7f);
        GraphicAlpha(*clip, "").Key(0, 0.95f).Key(1, 0);
        combo->AddClip("combo", clip);
    }
    burst->gameObject()->SetActive(false);
    hud->sgComboEffect = combo;

    // "👑 最高分 1234" on one line; the record badge settles at its left.
    RectTransform* best = Node(root, "best", {300, 48}, {kBestX, kBestY});
    Image(best, "crown", art.IconSprite(engine::Icon::Crown), {40, 40}, {-40, 2}, kGold);
    Label(best, "bestCaption", "最高分", 30, kGold, {28, 0}, {96, 44});
    hud->topScore =
        Label(best, "topScore", "0", 34, kGold, {84, 0}, {200, 44}, engine::Text::Anchor::MiddleLeft);
    hud->topScore->rectTransform()->pivot = {0, 0.5f};
    hud->curScore = Label(root, "curScore", "0", kScoreFont, Color::White(), {0, kScoreY}, {440, 110});
    hud->curScore->outline = engine::TextOutline{Color(0.1f, 0.06f, 0.3f, 0.5f), 5};
}

// Beside the score: the refresh-pieces button with its stock (right) and the envelope button's anchor (left).
void BuildSideButtons(RectTransform* root, Game::GameUIManager* hud) {
    const HudArt& art = HudArt::Get();
    // The hint: a ring that keeps spreading from the button and fading, as a "tap here".
    RectTransform* halo = Image(root, "refreshHint", art.ring, {kSideButton * 1.1f, kSideButton * 1.1f},
                                {kSideButtonX, kSideButtonY}, kHintGlow)
                              ->rectTransform();
    auto* hint = halo->gameObject()->AddComponent<engine::SkeletonAnimation>();
    {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->duration = 0.9f;
        clip->loop = true;
        clip->Track("", engine::ClipChannel::Scale).Key(0, 0.95f, engine::Ease::OutCubic).Key(1, 1.3f);
        GraphicAlpha(*clip, "").Key(0, 1).Key(1, 0);
        hint->AddClip("animation", clip);
    }
    halo->gameObject()->SetActive(false);
    hud->refreshHint = hint;

    engine::Button* refresh =
        RoundButton(root, "refreshButton", art.roundGreen, GameArt::Get().IconSprite(engine::Icon::Refresh),
                    kSideButton, {kSideButtonX, kSideButtonY}, {0.5f, 0.5f}, [hud] { hud->RefreshBlock(); });
    hud->refreshButton = refresh;
    RectTransform* r = RectTransform::Of(refresh->gameObject());
    const Vec2 corner{kSideButton * 0.36f, kSideButton * 0.36f};
    engine::UiImage* badge = Flat(r, "countBadge", Color::Rgb8(236, 58, 70), {44, 44}, corner, 22);
    hud->rotateItem = Label(badge->rectTransform(), "rotateItem", "0", 28, Color::White(), {0, 1}, {44, 44});
    engine::UiImage* add = Flat(r, "refreshImgAdd", Color::Rgb8(255, 170, 40), {44, 44}, corner, 22);
    Image(add->rectTransform(), "plus", GameArt::Get().IconSprite(engine::Icon::Plus), {30, 30});
    add->gameObject()->SetActive(false);
    hud->refreshImgAdd = add->gameObject();

    // The envelope button's anchor: the reward screens attach the envelope's behaviour and countdown to it.
    RectTransform* envelope =
        Node(root, "redEnvelope", {kSideButton, kSideButton}, {-kSideButtonX, kSideButtonY});
    Image(envelope, "icon", art.envelope, {kSideButton * 0.72f, kSideButton * 0.9f});
    hud->redEnvelope = envelope->gameObject();
}
}  // namespace

void BuildGameHud() {
    RectTransform* root = RectTransform::Create("GameHud");
    auto* canvas = root->gameObject()->AddComponent<engine::UiCanvas>();
    // Drawn with the board's camera, so the popups' layer comes above it.
    canvas->renderMode = engine::UiCanvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = engine::Camera::main();
    canvas->sortingOrder = 1;
    root->gameObject()->AddComponent<engine::CanvasScaler>();
    root->gameObject()->AddComponent<TarnFramework::AdaptationCanvas>();
    auto* hud = engine::GameObject::Find("GameUIManager")->GetComponent<Game::GameUIManager>();

    RectTransform* safe = RectTransform::Create("safeArea", root);
    safe->Stretch();
    safe->gameObject()->AddComponent<engine::SafeAreaFitter>();
    BuildTopBar(safe, hud);
    BuildScoreBlock(root, hud);
    BuildSideButtons(root, hud);

    RectTransform* effects = RectTransform::Create("effects", root);
    effects->Stretch();
    hud->hudRoot = effects;
    BuildHudEffects(effects, hud);
}

}  // namespace app
