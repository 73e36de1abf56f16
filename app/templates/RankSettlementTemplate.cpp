// Last week's result at game start: the medal or the rank over a burst of rays, the prize or a word of
// encouragement, and the confirm button.
#include "app/art/GameArt.h"
#include "app/art/RankArt.h"
#include "app/templates/RankTemplates.h"
#include "app/templates/RankWidgets.h"
#include "engine/scene/SkeletonAnimation.h"
#include "game/rank/RankSettlementBorder.h"

namespace app {
namespace {
using namespace rank_ui;

// Design units with the panel's centre as origin. The panel reaches from -430 to 430 vertically,
// so each Y below is an offset up or down from its middle.
constexpr Vec2 kPanelSize{600, 860};
constexpr float kBadgeY = 170;
constexpr float kPrizeY = -90;
constexpr float kEncourageY = -230;

// The rays turn slowly behind the medal for as long as the popup shows.
engine::SkeletonAnimation* TurningRays(RectTransform* panel) {
    engine::UiImage* rays = Image(panel, "rays", RankArt::Get().rays, {420, 420}, {0, kBadgeY});
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->duration = 12;
    clip->loop = true;
    // The empty path targets the node that holds the animation. A full turn of -360 degrees in 12
    // seconds is 30 degrees a second, and ending on a whole turn hides the seam when the clip
    // loops.
    clip->Track("", engine::ClipChannel::Rotation).Key(0, 0).Key(1, -360);
    auto* anim = rays->gameObject()->AddComponent<engine::SkeletonAnimation>();
    anim->AddClip("turn", clip);
    anim->startingAnimation = "turn";
    anim->startingLoop = true;
    return anim;
}

}  // namespace

void BuildRankSettlementBorder(engine::GameObject& root) {
    RectTransform* panel = PopupFrame(root, "上周排行结算", kPanelSize);
    auto* popup = root.AddComponent<Game::RankSettlementBorder>();
    const RankArt& art = RankArt::Get();
    TurningRays(panel);
    Label(panel, "caption", "上周周榜排名", 30, kSoftInk, {0, 300}, {400, 44});

    RectTransform* icon = Node(panel, "icon", {180, 210}, {0, kBadgeY});
    auto* iconImage = icon->gameObject()->AddComponent<engine::UiImage>();
    iconImage->raycastTarget = false;
    popup->icon = iconImage;
    popup->iconSprites = art.bigMedals;
    // Shares its centre with the medal icon, so the two would overlap if both had content; the
    // text starts empty.
    popup->rankLabel = Label(panel, "rankLabel", "", 96, kOrange, {0, kBadgeY}, {400, 130});
    popup->rankLabel->outline = engine::TextOutline{Color::White(), 5};

    RectTransform* reward = Node(panel, "rewardGroup", {480, 170}, {0, kPrizeY});
    Image(reward, "redPacket", art.redPacket, {96, 120}, {-120, 0});
    Label(reward, "caption", "获得奖励", 30, kSoftInk, {60, 36}, {220, 44});
    popup->rewardLabel = Label(reward, "rewardLabel", "", 60, Color::Rgb8(230, 50, 50), {60, -24}, {260, 80});
    popup->rewardGroup = reward->gameObject();
    // Takes the same place as rewardGroup. Both are handed over as whole objects, so the popup can
    // switch between them.
    engine::Text* none =
        Label(panel, "noRewardLabel", "很遗憾，未获得奖励", 40, kInk, {0, kPrizeY}, {480, 70});
    popup->noRewardLabel = none->gameObject();

    // The order carries meaning: first place, a place on the board, then outside the top 50. The
    // popup reaches these by index.
    const char* encourage[] = {"太厉害了！请继续保持第一名！", "恭喜上榜！快去周榜领取奖励吧！",
                               "继续加油，下周冲进前50名吧！"};
    for (std::size_t i = 0; i < popup->encourageLabels.size(); ++i) {
        engine::Text* t = Label(panel, "encourage" + std::to_string(i), encourage[i], 30, kSoftInk,
                                {0, kEncourageY}, {520, 50});
        // All three lines are stacked at one position, so they start hidden and wait for one to be
        // switched on.
        t->gameObject()->SetActive(false);
        popup->encourageLabels[i] = t->gameObject();
    }
    // The button's lower edge is at -340 - 52 = -392, which leaves 38 units to the panel's bottom
    // at -430.
    CaptionButton(
        panel, "btnConfirm", "确定", GameArt::Get().Button(palette::ButtonColor::Orange), {320, 104},
        {0, -340}, [popup] { popup->OnConfirm(); }, 46);
}

}  // namespace app
