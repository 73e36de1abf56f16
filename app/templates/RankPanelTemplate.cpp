// The leaderboard popup: three tabs over their lists, the weekly prize card above the weekly list, and the
// player's own entry pinned at the bottom.
#include "app/art/GameArt.h"
#include "app/art/RankArt.h"
#include "app/templates/RankRows.h"
#include "app/templates/RankTemplates.h"
#include "app/templates/RankWidgets.h"
#include "engine/render/Icons.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ToggleGroup.h"
#include "game/rank/MyWeeklyRewardPanel.h"
#include "game/rank/RankPanel.h"

namespace app {
namespace {
using namespace rank_ui;

// Layout, from the panel's centre.
constexpr Vec2 kPanelSize{680, 1150};
constexpr float kPanelY = -10;
constexpr float kTabsY = 412;
// Three tabs with two gaps take 3 * 204 + 2 * 10 = 632 units, which just fits the content width of
// 640. A wider tab or gap needs a new sum.
constexpr Vec2 kTabSize{204, 78};
constexpr float kTabGap = 10;
// The content area runs from 362 down to -410, so it is 772 high with its centre at -24. It starts
// 11 units under the tabs, which end at 412 - 39 = 373, and stops 12 above the own strip, whose
// card begins at -482 + 60 = -422.
constexpr float kContentTop = 362;
constexpr float kContentBottom = -410;
constexpr float kContentWidth = 640;
constexpr Vec2 kStripSize{650, 120};
constexpr float kStripY = -482;
constexpr float kPrizeCardHeight = 226;
constexpr float kPrizeCardGap = 12;

const Color kCardText = Color::White();
const Color kCardGold = Color::Rgb8(255, 226, 120);

// `top` and `bottom` are measured from the parent's centre, with up as positive. The list's height
// is their difference and its position their midpoint: 148 and -386 give a list 534 high, centred
// at -119.
engine::ListView* RankList(RectTransform* parent, float top, float bottom) {
    engine::ListView* list = engine::ListView::Create("scrollView", parent);
    RectTransform* r = RectTransform::Of(list->gameObject());
    r->sizeDelta = {kContentWidth, top - bottom};
    r->SetAnchoredPosition({0, (top + bottom) / 2});
    list->rowTemplate = BuildRankRow;
    list->rowHeight = kRankRowHeight;
    list->spacing = kRankRowSpacing;
    list->paddingTop = 2;
    list->paddingBottom = 8;
    return list;
}

// A tab's page: the area between the tabs and the own strip.
template <class Board>
Board* BoardPage(RectTransform* panel, const char* name, Game::RankType type, Game::MyRankInfo* strip) {
    // Created at the panel's centre; the caller moves it to the middle of the content area.
    RectTransform* page = Node(panel, name, {kContentWidth, kContentTop - kContentBottom}, {});
    // Stays inactive on return, because the caller has yet to give the board its list.
    page->gameObject()->SetActive(false);
    auto* board = page->gameObject()->AddComponent<Board>();
    board->type = type;
    // The boards share one strip, so whatever one of them writes there replaces what another
    // wrote.
    board->myRankInfo = strip;
    return board;
}

// "领取成功" popping over the card with a flash of rays, then fading.
engine::SkeletonAnimation* ClaimEffect(RectTransform* card) {
    // The clip's tracks find their targets by the child names "rays" and "text", so a child and
    // its tracks must be renamed together.
    RectTransform* root = Node(card, "getCashAnim", {kContentWidth, kPrizeCardHeight}, {});
    Image(root, "rays", RankArt::Get().rays, {360, 360});
    engine::Text* t = Label(root, "text", "领取成功", 56, kCardGold, {0, 0}, {400, 90});
    t->outline = engine::TextOutline{Color::Rgb8(160, 30, 30, 220), 4};
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->duration = 1.4f;
    // The rays burst from 0.3 to 1.2 in the first half of the clip, then creep on to 1.3 while
    // they turn and fade.
    clip->Track("rays", engine::ClipChannel::Scale)
        .Key(0, 0.3f, engine::Ease::OutCubic)
        .Key(0.5f, 1.2f)
        .Key(1, 1.3f);
    clip->Track("rays", engine::ClipChannel::Rotation).Key(0, 0).Key(1, 40);
    GraphicAlpha(*clip, "rays").Key(0, 0).Key(0.15f, 1).Key(0.7f, 0.8f).Key(1, 0);
    // The words overshoot to 1.1 at 0.25 * 1.4 = 0.35 s and settle at full size at 0.56 s. Their
    // alpha holds until 1.05 s, so they can be read before they fade.
    clip->Track("text", engine::ClipChannel::Scale)
        .Key(0, 0.4f, engine::Ease::OutBack)
        .Key(0.25f, 1.1f)
        .Key(0.4f, 1);
    GraphicAlpha(*clip, "text").Key(0, 0).Key(0.1f, 1).Key(0.75f, 1).Key(1, 0);
    auto* anim = root->gameObject()->AddComponent<engine::SkeletonAnimation>();
    anim->AddClip("animation", clip);
    root->gameObject()->SetActive(false);
    return anim;
}

// The weekly prize card: this week's place and prize with the time to the week's end, or last week's prize
// with the time left to claim it and the claim button.
void BuildPrizeCard(RectTransform* page) {
    const RankArt& art = RankArt::Get();
    // Half the page's height is 386 and half the card's 113, so the card's centre is at 273 and
    // its top edge meets the page's.
    const float y = (kContentTop - kContentBottom) / 2 - kPrizeCardHeight / 2;
    RectTransform* card = Node(page, "MyWeeklyRewardPanel", {kContentWidth, kPrizeCardHeight}, {0, y});
    card->gameObject()->SetActive(false);
    auto* face = card->gameObject()->AddComponent<engine::UiImage>();
    face->sprite = art.prizeCard;
    // Slicing keeps the sprite's corners undistorted at 640 x 226; the border gives the width of
    // the parts that are not stretched.
    face->type = engine::UiImage::Type::Sliced;
    face->border = {RankArt::kCardBorder, RankArt::kCardBorder, RankArt::kCardBorder, RankArt::kCardBorder};
    face->raycastTarget = false;
    auto* panel = card->gameObject()->AddComponent<Game::MyWeeklyRewardPanel>();

    RectTransform* icons = Node(card, "rankIcons", {110, 110}, {-236, 4});
    // The degree icons lie on top of each other with only the first visible, so exactly one should
    // be active at a time.
    for (std::size_t d = 0; d < art.degreeIcons.size(); ++d)
        Image(icons, "degree" + std::to_string(d), art.degreeIcons[d], {110, 110})
            ->gameObject()
            ->SetActive(d == 0);
    panel->rankIcons = icons;

    // First line: last week's prize waiting, or what this week's board offers.
    RectTransform* tip = Node(card, "preWeekRewardTip", {370, 46}, {28, 72});
    Flat(tip, "pill", Color::Rgb8(255, 232, 150), {370, 46}, {}, 23);
    Label(tip, "caption", "上周奖励 · 剩余", 24, Color::Rgb8(190, 40, 40), {-86, 0}, {180, 40});
    panel->rewardTimeLabel =
        Label(tip, "rewardTimeLabel", "--", 26, Color::Rgb8(190, 40, 40), {86, 0}, {170, 40});
    // The tip and the description below share the position (28, 72). The tip starts hidden so that
    // the two do not overlap, and showing one means hiding the other.
    tip->gameObject()->SetActive(false);
    panel->preWeekRewardTip = tip->gameObject();
    engine::Text* desc =
        Label(card, "descLabel", "本周前50名可获得现金奖励", 26, kCardGold, {28, 72}, {380, 40});
    panel->descLabel = desc->gameObject();

    // Second line: the place and its prize.
    panel->rankLabel =
        Label(card, "rankLabel", Game::MyWeeklyRewardPanel::kNotRanked, 44, kCardText, {-92, 8}, {180, 64});
    panel->rankLabel->outline = engine::TextOutline{Color::Rgb8(150, 20, 30, 160), 3};
    panel->rewardLabel = Label(card, "rewardLabel", "0元", 46, kCardGold, {62, 8}, {170, 64});
    panel->rewardLabel->outline = engine::TextOutline{Color::Rgb8(150, 20, 30, 160), 3};

    // Third line: the time to the end of the week.
    Image(card, "clock", art.clockIcon, {32, 32}, {-188, -58});
    Label(card, "timeCaption", "距本周结算", 26, kCardText, {-106, -58}, {130, 40});
    // Left-aligned from 60 - 95 = -35, just right of the caption's end at -41, so the time starts
    // in the same place whatever its length.
    panel->timeLabel =
        Label(card, "timeLabel", "--", 30, kCardText, {60, -58}, {190, 44}, engine::Text::Anchor::MiddleLeft);

    // Occupies 156 to 296 across, just right of the prize amount, whose box ends at 147. It starts
    // hidden and is handed to the panel as an object to show or hide.
    engine::Button* claim = CaptionButton(
        card, "btnClaim", "领取", GameArt::Get().Button(palette::ButtonColor::Yellow), {140, 76}, {226, 6},
        [panel] { panel->OnGetClick(); }, 38);
    claim->gameObject()->SetActive(false);
    panel->getBtn = claim->gameObject();

    engine::Button* rules =
        CaptionButton(card, "btnRule", "", GameArt::Get().Button(palette::ButtonColor::Purple), {50, 50},
                      {286, 80}, [panel] { panel->OnRuleClick(); });
    Image(RectTransform::Of(rules->gameObject()), "icon", GameArt::Get().IconSprite(engine::Icon::Question),
          {30, 30});
    CaptionButton(
        card, "btnRecord", "提现记录", GameArt::Get().Button(palette::ButtonColor::Orange), {128, 44},
        {240, -78}, [panel] { panel->OnRecordClick(); }, 22);

    // Built after the card's other parts so that it is drawn over them.
    panel->getCashAnim = ClaimEffect(card);
    // Activated only now that the labels, buttons and effect are all stored in the panel
    // component.
    card->gameObject()->SetActive(true);
}

}  // namespace

void BuildRankPanel(engine::GameObject& root) {
    RectTransform* panel = PopupFrame(root, "排行榜", kPanelSize, kPanelY);
    auto* popup = root.AddComponent<Game::RankPanel>();
    // Relies on PopupFrame naming its ribbon "header"; the result of the search is used unchecked.
    Image(RectTransform::Of(panel->transform()->Find("header")->gameObject()), "trophy",
          RankArt::Get().trophy, {64, 64}, {-136, 2});
    CloseButton(panel, [popup] { popup->Close(); });

    RectTransform* tabs = Node(panel, "tabs", {kContentWidth, kTabSize.y}, {0, kTabsY});
    auto* group = tabs->gameObject()->AddComponent<engine::ToggleGroup>();
    // The distance between tab centres is 204 + 10 = 214, which puts them at -214, 0 and 214.
    const float step = kTabSize.x + kTabGap;
    popup->weeklyToggle = Tab(tabs, "tabWeekly", "周榜", kTabSize, {-step, 0});
    popup->scoreToggle = Tab(tabs, "tabBestScore", "最高分榜", kTabSize, {0, 0});
    popup->cashToggle = Tab(tabs, "tabWithdraw", "提现榜", kTabSize, {step, 0});
    for (engine::Toggle* t : {popup->weeklyToggle.get(), popup->scoreToggle.get(), popup->cashToggle.get()})
        t->SetGroup(group);
    // The weekly tab is selected silently, since the popup has no boards to switch between at this
    // point.
    popup->weeklyToggle->SetIsOnWithoutNotify(true);

    // Built before the pages because each board receives a pointer to it.
    Game::MyRankInfo* strip = BuildOwnRankStrip(panel, kStripSize, {0, kStripY});
    popup->myRankInfo = strip;

    // Half of 772, that is 386. The lists are placed from their page's centre, so their outer
    // edges are plus and minus this value.
    const float pageHalf = (kContentTop - kContentBottom) / 2;
    auto* weekly =
        BoardPage<Game::WeeklyLeaderboard>(panel, "weeklyLeaderboard", Game::RankType::WEEKLY, strip);
    RectTransform* weeklyPage = RectTransform::Of(weekly->gameObject());
    weeklyPage->SetAnchoredPosition({0, (kContentTop + kContentBottom) / 2});
    BuildPrizeCard(weeklyPage);
    // The list begins under the prize card: 386 - 226 - 12 = 148. The other two boards have no
    // card, so their lists fill the page from 386 to -386.
    weekly->scrollView = RankList(weeklyPage, pageHalf - kPrizeCardHeight - kPrizeCardGap, -pageHalf);
    popup->weeklyLeaderboard = weekly;

    auto* best =
        BoardPage<Game::ScoreLeaderboard>(panel, "bestLeaderboard", Game::RankType::BEST_SCORE, strip);
    RectTransform::Of(best->gameObject())->SetAnchoredPosition({0, (kContentTop + kContentBottom) / 2});
    best->scrollView = RankList(RectTransform::Of(best->gameObject()), pageHalf, -pageHalf);
    popup->bestLeaderboard = best;

    auto* cash =
        BoardPage<Game::WithdrawLeaderboard>(panel, "withdrawLeaderboard", Game::RankType::WITH_DRAW, strip);
    RectTransform::Of(cash->gameObject())->SetAnchoredPosition({0, (kContentTop + kContentBottom) / 2});
    cash->scrollView = RankList(RectTransform::Of(cash->gameObject()), pageHalf, -pageHalf);
    // The three pages are still inactive here, with their lists and the strip already assigned.
    popup->withdrawLeaderboard = cash;
}

}  // namespace app
