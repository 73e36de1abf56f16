/*
 * Assembles leaderboard entries in code: the row repeated in each list and the strip showing the
 * player's own place. Both go through FillItem, which creates the rank, avatar, name and value
 * parts and stores pointers to them in the item component. The strip passes a separate parent for
 * its rank and value so they can be hidden together, then adds the rank arrow, a login button and
 * a tap area over the avatar. Both builders keep the root inactive until the last pointer is
 * stored.
 */
#include "app/templates/RankRows.h"

#include "app/art/GameArt.h"
#include "app/art/RankArt.h"
#include "app/templates/RankWidgets.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/ui/RawImage.h"
#include "game/rank/MyRankInfo.h"

namespace app {
namespace {
using namespace rank_ui;

// Distances from the row's left edge: the rank or medal, the avatar, the name; the value sits at the right.
constexpr float kRankX = 58;
constexpr float kAvatarX = 150;
constexpr float kAvatarSize = 80;
// The avatar spans 110 to 190, so the name starts 16 units after it and its box ends at 430.
constexpr float kNameX = 206;
constexpr float kNameWidth = 224;
constexpr float kValueWidth = 140;
constexpr float kValueRight = 16;
// Comes to -16 - 140 - 24 = -180 from the right edge. A 44-wide icon there ends at -158, just left
// of the value box, which starts at -156.
constexpr float kValueIconX = -kValueRight - kValueWidth - 24;

// Anchors the node to the middle of the left edge, so `x` is the distance from that edge to the
// node's centre and holds for any row width.
RectTransform* LeftNode(RectTransform* parent, const std::string& name, Vec2 size, float x) {
    return Node(parent, name, size, {x, 0}, {0, 0.5f});
}
// The mirror of LeftNode: offsets count from the right edge, so `x` must be negative to land
// inside the row.
RectTransform* RightNode(RectTransform* parent, const std::string& name, Vec2 size, float x) {
    return Node(parent, name, size, {x, 0}, {1, 0.5f});
}

// The parts every row and the own strip share; `valueParent` holds the rank and the value (the strip hides
// them while the player is not bound).
void FillItem(Game::RankItem* item, RectTransform* root, RectTransform* valueParent,
              const engine::SpriteRef& mask, Color nameColor) {
    const RankArt& art = RankArt::Get();
    item->defaultAvatar = art.defaultAvatar;
    item->rankSprites = art.medals;

    // The medal and the rank number share one place. The medal starts hidden, and whoever shows it
    // has to clear or hide the number.
    RectTransform* icon = LeftNode(valueParent, "rankIcon", {72, 84}, kRankX);
    auto* rankIcon = icon->gameObject()->AddComponent<engine::UiImage>();
    rankIcon->raycastTarget = false;
    icon->gameObject()->SetActive(false);
    item->rankIcon = rankIcon;
    RectTransform* rankBox = LeftNode(valueParent, "rankLabel", {100, 60}, kRankX);
    auto* rank = rankBox->gameObject()->AddComponent<engine::Text>();
    rank->fontSize = 40;
    rank->color = kSoftInk;
    rank->alignment = engine::Text::Anchor::MiddleCenter;
    rank->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    item->rankLabel = rank;

    RectTransform* avatarNode = LeftNode(root, "avatar", {kAvatarSize, kAvatarSize}, kAvatarX);
    auto* avatar = avatarNode->gameObject()->AddComponent<engine::RawImage>();
    avatar->raycastTarget = false;
    avatar->texture = art.defaultAvatar;
    item->avatar = avatar;
    // Drawn over the square picture and 3 units larger on each side, so none of the picture's edge
    // shows around it. The caller picks the mask because the row and the strip have different card
    // colours.
    Image(avatarNode, "mask", mask, {kAvatarSize + 6, kAvatarSize + 6});
    Image(avatarNode, "ring", art.avatarRing, {kAvatarSize, kAvatarSize});

    RectTransform* nameNode =
        Node(root, "playerNameLabel", {kNameWidth, 48}, {kNameX + kNameWidth / 2, 0}, {0, 0.5f});
    auto* name = nameNode->gameObject()->AddComponent<engine::Text>();
    name->fontSize = 32;
    name->color = nameColor;
    name->alignment = engine::Text::Anchor::MiddleLeft;
    name->verticalOverflow = engine::Text::VerticalOverflow::Truncate;
    item->playerNameLabel = name;

    RectTransform* valueNode =
        RightNode(valueParent, "numLabel", {kValueWidth, 56}, -kValueRight - kValueWidth / 2);
    auto* value = valueNode->gameObject()->AddComponent<engine::Text>();
    value->fontSize = 36;
    value->color = kOrange;
    value->alignment = engine::Text::Anchor::MiddleLeft;
    value->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    value->bestFit = true;  // large sums shrink rather than run off the card
    value->bestFitMinSize = 24;
    value->bestFitMaxSize = 36;
    item->numLabel = value;
    // The three icons share one slot beside the value and start hidden, so the board's kind
    // decides which is switched on.
    auto iconSlot = [valueParent](const char* name, const engine::SpriteRef& sprite, Vec2 size) {
        RectTransform* slot = RightNode(valueParent, name, size, kValueIconX);
        slot->gameObject()->AddComponent<engine::UiImage>()->sprite = sprite;
        slot->gameObject()->GetComponent<engine::UiImage>()->raycastTarget = false;
        slot->gameObject()->SetActive(false);
        return slot->gameObject();
    };
    item->weeklyIcon = iconSlot("weeklyIcon", art.weeklyIcon, {44, 44});
    item->bestIcon = iconSlot("bestIcon", art.bestIcon, {46, 46});
    item->redPackIcon = iconSlot("redPackIcon", art.redPackIcon, {36, 44});
}

// The rank mark's two looks: an arrow up or down, bobbing, one clip each.
std::shared_ptr<const engine::AnimationClip> ArrowClip(bool up) {
    // Both alphas are set in each clip, so playing one also hides the other's arrow. Here the
    // arrow image itself moves inside its mark, so the keys start from 0 and need no base height.
    auto c = std::make_shared<engine::AnimationClip>();
    c->duration = 0.9f;
    c->loop = true;
    GraphicAlpha(*c, "up").Key(0, up ? 1.f : 0.f);
    GraphicAlpha(*c, "down").Key(0, up ? 0.f : 1.f);
    c->Track(up ? "up" : "down", engine::ClipChannel::PositionY)
        .Key(0, 0, engine::Ease::InOutSine)
        .Key(0.5f, up ? 6.f : -6.f, engine::Ease::InOutSine)
        .Key(1, 0);
    return c;
}

}  // namespace

engine::GameObject* BuildRankRow(RectTransform* parent) {
    RectTransform* root = RectTransform::Create("RankItem", parent);
    root->gameObject()->SetActive(false);  // its hooks run once it is complete
    root->sizeDelta = {0, kRankRowHeight};
    Flat(root, "card", RankArt::kRowCard, {0, 0}, {}, 24)->rectTransform()->Stretch();
    auto* item = root->gameObject()->AddComponent<Game::RankItem>();
    // The row serves as both parents, since its rank and value are not hidden apart from the rest.
    FillItem(item, root, root, RankArt::Get().rowAvatarMask, kInk);
    root->gameObject()->SetActive(true);
    return root->gameObject();
}

Game::MyRankInfo* BuildOwnRankStrip(RectTransform* parent, Vec2 size, Vec2 pos) {
    RectTransform* root = Node(parent, "MyRankInfo", size, pos);
    root->gameObject()->SetActive(false);
    // The rim is 8 units larger than the card and created before it, so 4 units show on each side.
    // Its corner radius of 30 is the card's 26 plus those 4, which keeps the border even around
    // the corners.
    Flat(root, "rim", kGold, {size.x + 8, size.y + 8}, {}, 30);
    Flat(root, "card", RankArt::kOwnCard, size, {}, 26);
    // Has the same size and centre as the strip, so offsets from its edges equal offsets from the
    // root's.
    RectTransform* info = Node(root, "info", size, {});
    auto* strip = root->gameObject()->AddComponent<Game::MyRankInfo>();
    FillItem(strip, root, info, RankArt::Get().ownAvatarMask, Color::Rgb8(150, 80, 20));
    strip->info = info->gameObject();
    // "尚未登录，未参与排名" shares the line with the login button.
    strip->playerNameLabel->bestFit = true;
    strip->playerNameLabel->bestFitMinSize = 22;
    strip->playerNameLabel->bestFitMaxSize = 32;
    // Replaces the Truncate that FillItem set, so this must come after that call.
    strip->playerNameLabel->verticalOverflow = engine::Text::VerticalOverflow::Overflow;

    // Sits at 58 + 44 = 102 from the left and 26 below the middle, at the lower right of the rank.
    RectTransform* mark = Node(info, "upDown", {30, 36}, {kRankX + 44, -26}, {0, 0.5f});
    Image(mark, "up", RankArt::Get().upArrow, {30, 36});
    Image(mark, "down", RankArt::Get().downArrow, {30, 36});
    auto* anim = mark->gameObject()->AddComponent<engine::SkeletonAnimation>();
    anim->AddClip("up", ArrowClip(true));
    anim->AddClip("down", ArrowClip(false));
    mark->gameObject()->SetActive(false);
    strip->upDown = anim;

    engine::Button* login = CaptionButton(
        root, "loginBtn", "微信登录", GameArt::Get().Button(palette::ButtonColor::Green), {190, 76},
        {-kValueRight - 95, 0}, [strip] { strip->OnLoginClick(); }, 34);
    // Moves the anchor to the right edge, from which -16 - 95 = -111 is counted. The button's
    // right side then lines up with that of the value box.
    RectTransform::Of(login->gameObject())->SetAnchors({1, 0.5f}, {1, 0.5f});
    login->gameObject()->SetActive(false);
    strip->loginBtn = login->gameObject();

    // The own avatar: while the player is not bound, a tap on it logs in as well.
    RectTransform* avatarButton = LeftNode(root, "loadAvatarBtn", {kAvatarSize, kAvatarSize}, kAvatarX);
    auto* catcher = avatarButton->gameObject()->AddComponent<engine::UiImage>();
    // Invisible, yet still there to receive the touch for the button.
    catcher->color = Color::Clear();
    auto* tap = avatarButton->gameObject()->AddComponent<engine::Button>();
    tap->transition = engine::Selectable::Transition::None;
    tap->onClick.Add(
        [strip] {
            // The login button's own visibility serves as the test for an unbound player, so a tap
            // does nothing once that button is hidden.
            if (strip->loginBtn && strip->loginBtn->activeSelf()) strip->OnLoginClick();
        },
        tap);
    strip->loadAvatarBtn = avatarButton->gameObject();
    root->gameObject()->SetActive(true);
    return strip;
}

}  // namespace app
