// The weekly prize's rules popup: the prize bands (shown first) and the rules, on two tabs.
#include <string>

#include "app/art/RankArt.h"
#include "app/templates/RankTemplates.h"
#include "app/templates/RankWidgets.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ToggleGroup.h"
#include "game/rank/RankExplainBorder.h"
#include "game/rank/WeeklyRankRewardItem.h"
#include "game/rank/WeeklyRankRewardPanel.h"

namespace app {
namespace {
using namespace rank_ui;

constexpr Vec2 kPanelSize{620, 840};
constexpr Vec2 kTabSize{220, 74};
constexpr float kTabsY = 262;
// The page's edges, measured from the panel's centre. The tabs end at 262 - 37 = 225, which leaves
// a gap of 13 above the page, and the panel's lower edge at -420 leaves 40 below it.
constexpr float kPageTop = 212;
constexpr float kPageBottom = -380;
constexpr float kPageWidth = 560;
constexpr float kBandRowHeight = 92;

const char* const kRules[] = {
    "1. 每周一0点至周日24点为一个排行周期，按本周单局最高分排名。",
    "2. 绑定微信后才能参与周榜排名。",
    "3. 每周结算后，上榜玩家可在3天内于周榜页面领取奖励，逾期作废。",
    "4. 同分时先达到者排名靠前。",
    "5. 如发现作弊行为，将取消排名与奖励。",
};

// Builds one row for the prize list, which receives this function as its row template. The row
// stays inactive until its icon root and both labels are stored in the item.
engine::GameObject* BuildBandRow(RectTransform* parent) {
    RectTransform* root = RectTransform::Create("WeeklyRankRewardItem", parent);
    root->gameObject()->SetActive(false);
    root->sizeDelta = {0, kBandRowHeight};
    Flat(root, "card", Color::White(), {0, 0}, {}, 22)->rectTransform()->Stretch(0, 4, 0, 4);
    auto* item = root->gameObject()->AddComponent<Game::WeeklyRankRewardItem>();
    RectTransform* icons = Node(root, "iconRoot", {64, 74}, {70, 0}, {0, 0.5f});
    const RankArt& art = RankArt::Get();
    // The band icons are stacked in the same place and only the first starts visible, so showing
    // another means hiding this one.
    for (std::size_t i = 0; i < art.bandIcons.size(); ++i)
        Image(icons, "icon" + std::to_string(i), art.bandIcons[i], {60, 70})->gameObject()->SetActive(i == 0);
    item->iconRoot = icons;
    // The number is right-aligned and its box ends at -18 + 70 = 52, just where the unit's box
    // begins at 50. The unit therefore stays beside the number whether it has one digit or
    // several.
    RectTransform* rank = Node(root, "rank", {200, 60}, {-40, 0});
    item->rankLabel =
        Label(rank, "rankLabel", "", 36, kInk, {-18, 0}, {140, 56}, engine::Text::Anchor::MiddleRight);
    Label(rank, "unit", "名", 30, kSoftInk, {70, 0}, {40, 56});
    item->rewardLabel =
        Label(root, "rewardLabel", "", 38, kOrange, {-110, 0}, {200, 56}, engine::Text::Anchor::MiddleRight);
    // With the anchor on the right edge, the offset of -110 counts from there: the 200-wide box
    // ends 10 units inside the row.
    RectTransform::Of(item->rewardLabel->gameObject())->SetAnchors({1, 0.5f}, {1, 0.5f});
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

void BuildRewardPage(RectTransform* page) {
    const float height = kPageTop - kPageBottom;
    Label(page, "rankCaption", "排名", 28, kSoftInk, {-40, height / 2 - 24}, {160, 40});
    Label(page, "rewardCaption", "奖励", 28, kSoftInk, {180, height / 2 - 24}, {160, 40});
    engine::ListView* list = engine::ListView::Create("scrollView", page);
    RectTransform* r = RectTransform::Of(list->gameObject());
    // The page is 212 + 380 = 592 high. Taking 56 off the list and moving it down by 28 keeps its
    // bottom on the page's edge and leaves a strip of 56 at the top for the two captions.
    r->sizeDelta = {kPageWidth, height - 56};
    r->SetAnchoredPosition({0, -28});
    list->rowTemplate = BuildBandRow;
    list->rowHeight = kBandRowHeight;
    list->spacing = 4;
    auto* panel = page->gameObject()->AddComponent<Game::WeeklyRankRewardPanel>();
    panel->scrollView = list;
}

void BuildRulePage(RectTransform* page) {
    const float height = kPageTop - kPageBottom;
    Flat(page, "card", Color::White(), {kPageWidth, height}, {}, 26);
    std::string text;
    // The separator goes before each rule except the first, so the text neither starts nor ends
    // with blank lines.
    for (const char* line : kRules) text += (text.empty() ? "" : "\n\n") + std::string(line);
    engine::Text* t = Label(page, "rules", text, 30, kInk, {0, 0}, {kPageWidth - 60, height - 60},
                            engine::Text::Anchor::UpperLeft);
    t->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
}

}  // namespace

void BuildRankExplainBorder(engine::GameObject& root) {
    RectTransform* panel = PopupFrame(root, "周榜奖励", kPanelSize);
    auto* popup = root.AddComponent<Game::RankExplainBorder>();
    // The callback keeps a plain pointer to the popup component, which sits on the root that also
    // holds the button.
    CloseButton(panel, [popup] { popup->OnCloseClick(); });

    RectTransform* tabs = Node(panel, "tabs", {kPageWidth, kTabSize.y}, {0, kTabsY});
    auto* group = tabs->gameObject()->AddComponent<engine::ToggleGroup>();
    // The centres lie at -118 and 118, so the two 220-wide tabs have a gap of 16 between them.
    popup->rewardToggle = Tab(tabs, "tabReward", "奖励", kTabSize, {-kTabSize.x / 2 - 8, 0});
    popup->ruleToggle = Tab(tabs, "tabRule", "规则", kTabSize, {kTabSize.x / 2 + 8, 0});
    popup->rewardToggle->SetGroup(group);
    popup->ruleToggle->SetGroup(group);
    // Set without notifying because the popup's page pointers are not filled in yet. The pages'
    // visibility has to match by hand: the reward page is left active and the rule page is hidden
    // below.
    popup->rewardToggle->SetIsOnWithoutNotify(true);

    const Vec2 pageSize{kPageWidth, kPageTop - kPageBottom};
    // The midpoint of 212 and -380 is -84, the offset of both pages from the panel's centre.
    const Vec2 pagePos{0, (kPageTop + kPageBottom) / 2};
    RectTransform* reward = Node(panel, "rewardPage", pageSize, pagePos);
    BuildRewardPage(reward);
    popup->rewardPage = reward->gameObject();
    RectTransform* rule = Node(panel, "rulePage", pageSize, pagePos);
    BuildRulePage(rule);
    rule->gameObject()->SetActive(false);
    popup->rulePage = rule->gameObject();
}

}  // namespace app
