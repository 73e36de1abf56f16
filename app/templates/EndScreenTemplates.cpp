/*
 * Builds the two screens shown when a round stops, one offering to carry on and one giving the
 * final score, and registers each under its name. A builder calls Frame on its root for the
 * backdrop, panel and open/close animation, adds the popup component to the same root, then lays
 * out the parts and stores pointers to them in the popup's fields. Presses come back through
 * handlers that hold the raw popup pointer, so the popup must live as long as its buttons. The
 * ranking button is the exception and calls a static function. The game-over builder asks for the
 * edition once, so its layout is fixed from then on.
 */
#include "app/templates/EndScreenTemplates.h"

#include "app/art/GameArt.h"
#include "app/art/HudArt.h"
#include "app/scenes/GameHudLayout.h"
#include "app/templates/ScreenWidgets.h"
#include "engine/scene/Animator.h"
#include "engine/scene/OpenCloseController.h"
#include "engine/ui/Slider.h"
#include "game/rank/RankButton.h"
#include "game/screens/PassBorderUI.h"
#include "game/screens/RevivalBorderUI.h"
#include "platform/PlatformDataHelper.h"

namespace app {
namespace {
using engine::Color;
using engine::RectTransform;
using engine::Vec2;
using namespace widgets;

// An alpha of 0.72 leaves 28% of the game visible behind the popup.
const Color kBackdrop{0.02f, 0.03f, 0.1f, 0.72f};
const Color kFace = Color::Rgb8(252, 250, 255);
const Color kInk = Color::Rgb8(82, 60, 150);
const Color kSoftInk = Color::Rgb8(130, 116, 180);
const Color kCard = Color::Rgb8(236, 232, 252);
const Color kScoreInk = Color::Rgb8(255, 150, 40);
const Color kRecordRed = Color::Rgb8(240, 60, 80);

// Open: the panel grows with an overshoot while the whole screen fades in; Close: it shrinks and fades out.
engine::AnimatorControllerRef EndScreenController() {
    // Built on the first call and shared by the Animator of each end screen, so a change to its
    // timing reaches both.
    static const engine::AnimatorControllerRef controller =
        engine::MakeOpenCloseController(ui::PanelPopupLook(0.3f));
    return controller;
}

// The frame both end screens share: a dimmed backdrop that takes every touch, a light panel with the
// dialog rim, and a golden ribbon with the title across its top. Returns the panel.
RectTransform* Frame(engine::GameObject& root, const std::string& title, Vec2 size) {
    RectTransform* panel = ui::PopupRoot(root, kBackdrop, size);
    Flat(panel, "face", kFace, size, {}, 44);
    ui::Sliced(panel, "rim", GameArt::Get().popupFrame, size, GameArt::kPopupFrameBorder);
    // The ribbon's centre lies 6 below the panel's top edge, so with a height of 122 it stands out
    // 55 above the panel. The title is set 12 higher than that centre.
    Image(panel, "ribbon", HudArt::Get().ribbon, {560, 122}, {0, size.y / 2 - 6});
    engine::Text* t =
        Label(panel, "title", title, 52, Color::Rgb8(150, 60, 0), {0, size.y / 2 + 6}, {440, 80});
    t->outline = engine::TextOutline{Color::Rgb8(255, 250, 220, 230), 4};
    // The Animator goes on the root because the animation covers the backdrop as well as the
    // panel.
    root.AddComponent<engine::Animator>()->controller = EndScreenController();
    return panel;
}

// A "新纪录" tag that glows while shown.
engine::GameObject* RecordTag(RectTransform* parent, const std::string& name, Vec2 pos, float scale) {
    RectTransform* tag = Node(parent, name, {104, 44}, pos);
    tag->transform()->SetLocalRotationZ(12);
    // The same scale is the first and last key of the clip below, so neither the start of the
    // animation nor its loop makes the tag jump. At 1.2 the tag swells to 1.32 and back.
    tag->transform()->SetLocalScale(scale);
    Flat(tag, "bg", kRecordRed, {104, 44}, {}, 22);
    Label(tag, "text", "新纪录", 26, Color::White(), {0, 1}, {104, 44});
    auto* anim = tag->gameObject()->AddComponent<engine::SkeletonAnimation>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->duration = 1.2f;
    clip->loop = true;
    clip->Track("", engine::ClipChannel::Scale)
        .Key(0, scale, engine::Ease::InOutSine)
        .Key(0.5f, scale * 1.1f, engine::Ease::InOutSine)
        .Key(1, scale);
    anim->AddClip("animation", clip);
    anim->startingAnimation = "animation";
    anim->startingLoop = true;
    // Built hidden. The caller gets the object so that the popup can switch the tag, its text and
    // its animation on together.
    tag->gameObject()->SetActive(false);
    return tag->gameObject();
}

// ---- revival ----

void BuildRevivalBorder(engine::GameObject& root) {
    // All positions count from the panel's centre, so this 800-high panel runs from 400 down to
    // -400. The lowest button, 76 high at -336, ends at -374 and leaves 26 free.
    constexpr Vec2 size{600, 800};
    RectTransform* panel = Frame(root, "继续挑战", size);
    auto* popup = root.AddComponent<Game::RevivalBorderUI>();
    Label(panel, "subtitle", "没有空位了，复活后获得新的方块", 30, kSoftInk, {0, 268}, {540, 50})
        ->outline.reset();
    // The countdown: a ring that empties, the whole seconds inside.
    constexpr float ringY = 70, ring = 270;
    Image(panel, "ringBack", HudArt::Get().ring, {ring, ring}, {0, ringY}, kCard);
    // The same sprite at the same place as ringBack, made after it and so drawn over it. Where the
    // filled arc has gone, the pale ring shows through. Keep size and position of the two equal.
    engine::UiImage* fill =
        Image(panel, "imgCountDown", HudArt::Get().ring, {ring, ring}, {0, ringY}, kScoreInk);
    // Only a Filled image can be drawn in part; the popup gets this image in order to set how much
    // of the ring is left.
    fill->type = engine::UiImage::Type::Filled;
    fill->fillMethod = engine::UiImage::FillMethod::Radial360;
    fill->fillOrigin = engine::UiImage::FillOrigin::Top;
    fill->fillClockwise = false;
    popup->imgCountDown = fill;
    engine::Text* seconds = Label(panel, "txtCountDown", "10", 130, kInk, {0, ringY + 4}, {240, 170});
    seconds->outline.reset();
    popup->txtCountDown = seconds;
    engine::Text* remain = Label(panel, "remainLabel", "", 32, kSoftInk, {0, -118}, {400, 50});
    remain->outline.reset();
    popup->remainLabel = remain;
    CaptionButton(
        panel, "btnRevival", "免费复活", GameArt::Get().Button(palette::ButtonColor::Green), {440, 120},
        {0, -220}, [popup] { popup->Revival(); }, HudArt::Get().video, 50);
    engine::Button* close = CaptionButton(
        panel, "btnClose", "放弃", GameArt::Get().Button(palette::ButtonColor::Grey), {220, 76}, {0, -336},
        [popup] { popup->GiveUp(); }, nullptr, 34);
    // The popup keeps the object of this button rather than the Button, so it can show or hide it
    // whole.
    popup->btnClose = close->gameObject();
}

// ---- game over ----

// "最高分 1234": a caption over a number on a soft card.
engine::Text* ScoreCard(RectTransform* panel, const std::string& name, const std::string& caption, Vec2 pos) {
    // The card is the parent of both texts, so moving it moves them too. Only the number is
    // returned, because the caption never changes after this.
    RectTransform* card = Flat(panel, name, kCard, {250, 118}, pos, 26)->rectTransform();
    Label(card, "caption", caption, 28, kSoftInk, {0, 28}, {230, 40})->outline.reset();
    engine::Text* value = Label(card, "value", "0", 48, kInk, {0, -18}, {230, 60});
    value->outline.reset();
    return value;
}

// The tips take the left of the box and the button the right: the texts run from -260 to 100 and
// the button from 109 to 259, inside edges at -270 and 270.
void BuildRankTip(RectTransform* panel, Game::PassBorderUI* popup, float y) {
    RectTransform* tipRoot =
        Flat(panel, "tipRoot", Color::Rgb8(96, 76, 200), {540, 88}, {0, y}, 24)->rectTransform();
    popup->tipRoot = tipRoot->gameObject();
    RectTransform* tips = Node(tipRoot, "rankTips", {360, 80}, {-80, 0});
    // The popup receives just this container and must find the tips beneath it, so keep both their
    // names, tip0 to tip2, and their order.
    popup->rankTips = tips;
    const char* fixed[] = {"刷新纪录啦！去看看排名吧", "太强了！超越几乎所有玩家！", ""};
    for (int i = 0; i < 3; ++i) {
        engine::Text* t =
            Label(tips, "tip" + std::to_string(i), fixed[i], 26, Color::White(), {0, 0}, {360, 80});
        t->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
        // The three tips lie on the same spot, so all start hidden; showing two at once would
        // print one over the other.
        t->gameObject()->SetActive(false);
    }
    engine::Button* rank = CaptionButton(
        tipRoot, "btnRank", "排行榜", GameArt::Get().Button(palette::ButtonColor::Yellow), {150, 64},
        {184, 0}, [] { Game::RankButton::OpenLeaderboard(); }, HudArt::Get().trophy, 28);
    popup->btnRank = rank->gameObject();
}

// Progress toward the next withdrawal: the envelope, the bar with its percentage and the tier's sum.
void BuildEnvelopeProgress(RectTransform* panel, Game::PassBorderUI* popup, float y) {
    const HudArt& art = HudArt::Get();
    RectTransform* box = Flat(panel, "envelopeProgress", kCard, {540, 128}, {0, y}, 26)->rectTransform();
    engine::UiImage* envelope = Image(box, "btnRedEnvelope", art.envelope, {78, 98}, {-212, 0});
    MakeButton(envelope->rectTransform(), [popup] { popup->AddRedPackCash(); });
    popup->btnRedEnvelope = envelope->gameObject();
    // The grey envelope covers the coloured one exactly and starts hidden, so the popup changes
    // the look by switching the two objects. Both call the same handler, which isn't told which of
    // them was pressed.
    engine::UiImage* grey = Image(box, "btnRedEnvelopeGray", art.envelope, {78, 98}, {-212, 0});
    grey->look = engine::Look::Grey;
    MakeButton(grey->rectTransform(), [popup] { popup->AddRedPackCash(); });
    grey->gameObject()->SetActive(false);
    popup->btnRedEnvelopeGray = grey->gameObject();

    Label(box, "caption", "提现进度", 26, kSoftInk, {-64, 34}, {150, 40})->outline.reset();
    // The slider sits on this node, with the groove, the fill and the percentage as its children.
    // The percentage is made last so that it stays readable over the fill.
    RectTransform* bar = Node(box, "redEnvelope", {300, 36}, {0, -14});
    engine::UiImage* groove = Image(bar, "groove", art.barBack, {300, 36});
    groove->type = engine::UiImage::Type::Sliced;
    groove->border = {HudArt::kBarBorder, HudArt::kBarBorder, HudArt::kBarBorder, HudArt::kBarBorder};
    RectTransform* fillArea = RectTransform::Create("fillArea", bar);
    // The inset of 4 on each side keeps the fill within the groove: at most 292 x 28 inside 300 x
    // 36.
    fillArea->Stretch(4, 4, 4, 4);
    RectTransform* fill = RectTransform::Create("fill", fillArea);
    fill->Stretch();
    auto* fillImage = fill->gameObject()->AddComponent<engine::UiImage>();
    fillImage->sprite = art.barFill;
    fillImage->type = engine::UiImage::Type::Sliced;
    fillImage->border = {HudArt::kBarBorder, HudArt::kBarBorder, HudArt::kBarBorder, HudArt::kBarBorder};
    fillImage->pixelsPerUnitMultiplier = 1.25f;
    fillImage->raycastTarget = false;
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    // The slider sizes this rectangle to show its value, so it needs a parent of its own,
    // fillArea, to be measured against.
    slider->fillRect = fill;
    slider->SetInteractable(false);  // it shows progress; it is not dragged
    slider->transition = engine::Selectable::Transition::None;
    popup->redEnvelope = slider;
    engine::Text* percent = Label(bar, "redSliderPercent", "0%", 24, Color::White(), {0, 1}, {300, 36});
    percent->outline = engine::TextOutline{Color::Rgb8(60, 40, 110, 220), 3};
    popup->redSliderPercent = percent;
    // A tag to the right of the caption, above the bar, hidden until the popup turns it on.
    engine::UiImage* full = Flat(box, "redSliderFull", kRecordRed, {96, 40}, {150, 34}, 20);
    Label(full->rectTransform(), "text", "可提现", 24, Color::White(), {0, 1}, {96, 40});
    full->gameObject()->SetActive(false);
    popup->redSliderFull = full->gameObject();
    engine::Text* cash = Label(box, "txtRedPackCash", "0", 44, kScoreInk, {204, -10}, {110, 60});
    cash->outline = engine::TextOutline{Color::Rgb8(150, 70, 10, 160), 2};
    popup->txtRedPackCash = cash;
    Label(box, "unit", "元", 26, kSoftInk, {244, -40}, {40, 40})->outline.reset();
}

// The layout runs down from the top edge, each row placed from the one before. With the cash rows
// top is 450, the score is at 240, the cards at 75, the tip at -53, the progress box at -181 and
// the button at -350. Without them top is 345, and the same steps give 135, -30 and -245 for
// score, cards and button.
void BuildPassBorder(engine::GameObject& root) {
    // The plain edition has no rank tip and no withdrawal progress: a shorter panel.
    const bool cash = Game::PlatformDataHelper::IsRedVersion();
    const Vec2 size{620, cash ? 900.0f : 690.0f};
    const float top = size.y / 2;
    RectTransform* panel = Frame(root, "游戏结束", size);
    auto* popup = root.AddComponent<Game::PassBorderUI>();
    Label(panel, "scoreCaption", "本局得分", 32, kSoftInk, {0, top - 120}, {300, 50})->outline.reset();
    const float scoreY = top - 210;
    // Made before the score text, so the burst is drawn behind the digits.
    popup->curScorePar = Burst(panel, "curScorePar", 16, 260, 1.0f, hud_layout::kGold, 11);
    engine::Text* score = Label(panel, "txtScore", "0", 120, kScoreInk, {0, scoreY}, {520, 150});
    score->outline = engine::TextOutline{Color::Rgb8(150, 70, 10, 200), 5};
    popup->txtScore = score;
    popup->newRecordAnim = RecordTag(panel, "newRecordAnim", {200, scoreY + 58}, 1.2f);

    const float cardsY = scoreY - 165;
    // Cards 250 wide at -134 and 134 leave a gap of 18 between them.
    popup->txtTopScore = ScoreCard(panel, "topCard", "最高分", {-134, cardsY});
    popup->txtWeekTopScore = ScoreCard(panel, "weekCard", "本周最高", {134, cardsY});
    popup->newRecordAnim2 = RecordTag(panel, "newRecordAnim2", {250, cardsY + 70}, 0.85f);

    // Only this branch sets the envelope and ranking fields of the popup. In the plain edition
    // they keep their defaults, so code that uses them has to allow for that.
    if (cash) {
        BuildRankTip(panel, popup, cardsY - 128);
        BuildEnvelopeProgress(panel, popup, cardsY - 256);
    } else {
        // The controls look the same in both editions; outside the cash edition they hold no rank tip.
        RectTransform* tipRoot = Node(panel, "tipRoot", {10, 10});
        // An inactive empty node gives the popup a valid tipRoot in this edition too.
        tipRoot->gameObject()->SetActive(false);
        popup->tipRoot = tipRoot->gameObject();
    }
    // Placed from the bottom edge, not from the cards, so the button stays 100 above the edge at
    // either panel height.
    RectTransform* controls = Node(panel, "button", {size.x, 140}, {0, -top + 100});
    CaptionButton(
        controls, "btnRestart", "再来一局", GameArt::Get().Button(palette::ButtonColor::Orange), {440, 120},
        {0, 0}, [popup] { popup->Restart(); }, GameArt::Get().IconSprite(engine::Icon::Refresh), 50);
    popup->button = controls->gameObject();
}
}  // namespace

// Only the names and the builder functions are handed over here. Art and edition are read when a
// builder runs, so both must be ready by then.
void RegisterEndScreenTemplates(TarnFramework::ResManager& registry) {
    registry.AddTemplate(std::make_shared<engine::Template>("PassBorderUI", BuildPassBorder));
    registry.AddTemplate(std::make_shared<engine::Template>("RevivalBorderUI", BuildRevivalBorder));
}

}  // namespace app
