/*
 * Builds the red packet popups, from the envelopes to the withdrawal screen with its records and
 * rules, and registers them by name. Each builder lays out a panel, adds the matching game
 * component to the root, and stores in that component the labels and objects it has to fill or
 * switch. Button handlers capture the component's raw pointer, so it has to live as long as the
 * buttons under the same root. The envelopes share one face and differ in texts and handlers. The
 * list screens also receive a row template, from which their rows can be made inside a scrolling
 * content node.
 */
#include "app/templates/RewardTemplates.h"

#include <memory>

#include "app/art/GameArt.h"
#include "app/art/RewardArt.h"
#include "app/templates/RewardWidgets.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/SkeletonAnimation.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "game/rewards/RecoderItem.h"
#include "game/rewards/RedEnvelopeBorder.h"
#include "game/rewards/RedEnvelopeBorderForFirst.h"
#include "game/rewards/RedPacketBorderUI.h"
#include "game/rewards/RedPacketItem.h"
#include "game/rewards/RedPacketRecord.h"
#include "game/rewards/RedPacketRule.h"
#include "game/rewards/UIOnlineRedPopup.h"
#include "game/rewards/UIStartRedPopup.h"

namespace app {
namespace {
using namespace reward_ui;
using engine::Text;

// ---- envelopes --------------------------------------------------------------------------------------------

// Layout of an envelope popup: the envelope's front with its flap at the top, golden rays behind it and the
// close control above its top-right corner.
constexpr Vec2 kEnvelopePanel{620, 900};
// Centred at -40, the envelope spans -400 to 320 vertically and -280 to 280 across, inside the 620
// x 900 panel.
constexpr Vec2 kEnvelopeSize{560, 720};
// The heights of the title, seal, texts and buttons derive from this value and move with the
// envelope. kClosePos does not and has to be adjusted by hand.
constexpr float kEnvelopeY = -40;
constexpr float kTitleY = kEnvelopeY + 282;
constexpr float kSealY = kEnvelopeY + 115;  // on the flap's lower edge
constexpr float kCaptionY = kEnvelopeY - 10;
constexpr float kAmountY = kEnvelopeY - 100;
constexpr float kClaimY = kEnvelopeY - 235;
// Comes to -358. The link there is 56 high, so it ends at -386, still 14 units above the
// envelope's lower edge.
constexpr float kSecondaryY = kEnvelopeY - 318;
constexpr Vec2 kClaimSize{400, 112};
// The envelope's top right corner is {280, 320}, so the control's centre is 52 units above the
// edge and 28 in from the side.
constexpr Vec2 kClosePos{252, 372};

// The rays turn slowly for as long as the popup is open.
std::shared_ptr<const engine::AnimationClip> TurningClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->duration = 12;
    clip->loop = true;
    // One whole turn in 12 seconds, 30 degrees a second; since -360 looks the same as 0, the loop
    // restarts unnoticed.
    clip->Track("", engine::ClipChannel::Rotation).Key(0, 0).Key(1, -360);
    return clip;
}

// The parts every envelope shares. Returns the panel.
struct EnvelopeFace {
    // The panel takes the buttons that each popup adds after the face, and the texts go to the
    // popup's component or are reworded by its builder.
    RectTransform* panel;
    Text* title;
    Text* caption;
    Text* amount;
};
EnvelopeFace BuildEnvelopeFace(engine::GameObject& root, const std::string& title,
                               const std::string& caption) {
    const RewardArt& art = RewardArt::Get();
    RectTransform* panel = PopupFrame(root, kEnvelopePanel);
    // The offset of 40 cancels kEnvelopeY, which puts the rays at the panel's centre. They are
    // added before the envelope, so they lie behind it, and at 900 units they reach out past all
    // its sides.
    engine::UiImage* rays = Picture(panel, "rays", art.rays, {900, 900}, {0, kEnvelopeY + 40});
    auto* turn = rays->gameObject()->AddComponent<engine::SkeletonAnimation>();
    turn->AddClip("animation", TurningClip());
    turn->startingAnimation = "animation";
    turn->startingLoop = true;
    Picture(panel, "envelope", art.envelope, kEnvelopeSize, {0, kEnvelopeY});
    Text* titleLabel = Label(panel, "txtTitle", title, 50, kGold, {0, kTitleY}, {480, 70});
    titleLabel->outline = engine::TextOutline{Color::Rgb8(150, 20, 30, 200), 3};
    Picture(panel, "seal", art.seal, {150, 150}, {0, kSealY});
    Label(panel, "sealMark", "¥", 64, kDeepRed, {0, kSealY + 2}, {150, 150});
    Text* captionLabel = Label(panel, "caption", caption, 34, kPaleGold, {0, kCaptionY}, {480, 50});
    // Starts empty. A builder passes this label to its popup's component or, for the older
    // envelope, writes fixed words into it.
    Text* amount = Label(panel, "amount", "", 92, kGold, {0, kAmountY}, {500, 120});
    amount->shadow = engine::TextShadow{Color::Rgb8(120, 10, 20, 160), {0, -4}};
    return {panel, titleLabel, captionLabel, amount};
}

engine::Button* ClaimButton(RectTransform* panel, const std::string& caption, std::function<void()> onClick) {
    return CaptionButton(panel, "btnClaim", caption, GameArt::Get().Button(palette::ButtonColor::Yellow),
                         kClaimSize, {0, kClaimY}, kDeepRed, 44, std::move(onClick));
}

engine::Button* CloseButton(RectTransform* panel, std::function<void()> onClick) {
    // The anchor {0.5, 0.5} makes kClosePos an offset from the panel's centre, unlike the
    // withdrawal screen's close button, which is anchored to a corner.
    return IconButton(panel, "btnClose", GameArt::Get().IconSprite(engine::Icon::Close), 70, kClosePos,
                      {0.5f, 0.5f}, std::move(onClick));
}

void BuildOnlineRedPopup(engine::GameObject& root) {
    EnvelopeFace face = BuildEnvelopeFace(root, "在线红包", "最高可得");
    auto* popup = root.AddComponent<Game::UIOnlineRedPopup>();
    // The face's amount label becomes the popup's maximum label, matching the caption that
    // promises "at most" this sum.
    popup->amountMaxLabel = face.amount;
    ClaimButton(face.panel, "看视频领取", [popup] { popup->OnClickGetBtn(); });
    CloseButton(face.panel, [popup] { popup->ClickClose(); });
}

void BuildStartRedPopup(engine::GameObject& root) {
    EnvelopeFace face = BuildEnvelopeFace(root, "开局红包", "最高可得");
    auto* popup = root.AddComponent<Game::UIStartRedPopup>();
    popup->amountMaxLabel = face.amount;
    ClaimButton(face.panel, "看视频领取", [popup] { popup->OnClickGetBtn(); });
    // Despite its name this holds the whole close button, so switching it also switches the tap
    // area.
    popup->closeLabel = CloseButton(face.panel, [popup] { popup->OnClickClose(); })->gameObject();
}

void BuildNewUserPopup(engine::GameObject& root) {
    EnvelopeFace face = BuildEnvelopeFace(root, "新人红包", "恭喜获得现金红包");
    auto* popup = root.AddComponent<Game::RedEnvelopeBorderForFirst>();
    popup->amountLabel = face.amount;
    ClaimButton(face.panel, "看视频领取", [popup] { popup->OnClickVideoGet(); });
    // The plain claim is a quiet text link under the main button.
    RectTransform* plain = Node(face.panel, "btnNormal", {300, 56}, {0, kSecondaryY});
    // The invisible image gives the button a surface, so the full 300 x 56 area takes taps and not
    // just the glyphs.
    auto* hit = plain->gameObject()->AddComponent<engine::UiImage>();
    hit->color = Color::Clear();
    auto* button = plain->gameObject()->AddComponent<engine::Button>();
    button->onClick.Add([popup] { popup->OnClickNormalGet(); });
    popup->normalLabel = Label(plain, "normalLabel", "", 32, kPaleGold, {0, 0}, {300, 56});
    // The line has a fixed width of 170 and does not follow the text that is set in normalLabel
    // later.
    Flat(plain, "underline", Color{1, 0.94f, 0.78f, 0.7f}, {170, 2}, {0, -20});
}

void BuildOlderEnvelope(engine::GameObject& root) {
    EnvelopeFace face = BuildEnvelopeFace(root, "", "看视频拆红包");
    // The amount's place shows words here instead of a sum, in a smaller size than the face's 92.
    // The title is left empty and handed to the popup.
    face.amount->text = "现金红包";
    face.amount->fontSize = 76;
    auto* popup = root.AddComponent<Game::RedEnvelopeBorder>();
    popup->txtTitle = face.title;
    ClaimButton(face.panel, "看视频领取", [popup] { popup->GetRedEnvelope(); });
    popup->btnClose = CloseButton(face.panel, [popup] { popup->ClickClose(); })->gameObject();
}

// ---- withdrawal screen ------------------------------------------------------------------------------------

constexpr Vec2 kWithdrawPanel{680, 1200};
// Centred at kListY, the list panel spans -576 to 224, which leaves 24 units to the screen panel's
// bottom at -600.
constexpr Vec2 kListPanel{640, 800};
constexpr float kListY = -176;
constexpr Vec2 kItemSize{600, 140};
constexpr Color kBarGroove = Color::Rgb8(246, 226, 212);
constexpr Color kBarFill = Color::Rgb8(255, 150, 50);

// "提现成功": a golden burst that pops up and fades away.
engine::SkeletonAnimation* BuildSuccessBurst(RectTransform* panel) {
    // Rays and text are children of one node, so a single scale track makes both pop while their
    // own tracks turn and fade them.
    RectTransform* node = Node(panel, "successAnim", {600, 600}, {0, 80});
    Picture(node, "rays", RewardArt::Get().rays, {600, 600});
    Text* text = Label(node, "text", "提现成功", 70, kGold, {0, 0}, {500, 110});
    text->outline = engine::TextOutline{Color::Rgb8(150, 20, 30, 220), 5};
    auto clip = std::make_shared<engine::AnimationClip>();
    // Key times are fractions of this length: the burst overshoots to 1.1 at 0.32 seconds, settles
    // at 0.48, starts to fade at 1.2 and is gone at 1.6. The clip is not set to loop.
    clip->duration = 1.6f;
    clip->Track("", engine::ClipChannel::Scale)
        .Key(0, 0.3f, engine::Ease::OutBack)
        .Key(0.2f, 1.1f)
        .Key(0.3f, 1.0f)
        .Key(1, 1.0f);
    clip->Track("rays", engine::ClipChannel::Rotation).Key(0, 0).Key(1, -60);
    // One setter serves both tracks: it writes the alpha of whichever component the target has, an
    // image for the rays and a text for the words, and skips the one that is absent.
    const auto fade = [](engine::GameObject& obj, float a) {
        for (auto* g : {obj.GetComponent<engine::UiImage>()})
            if (g) g->color.a = a;
        if (auto* t = obj.GetComponent<engine::Text>()) t->color.a = a;
    };
    // Tracks find their targets by child name, so "rays" and "text" have to match the names given
    // to the nodes above.
    clip->Track("rays", fade).Key(0, 0.9f).Key(0.75f, 0.9f).Key(1, 0);
    clip->Track("text", fade).Key(0, 1).Key(0.75f, 1).Key(1, 0);
    auto* anim = node->gameObject()->AddComponent<engine::SkeletonAnimation>();
    // No starting animation is set, so whoever shows the burst has to play "animation" by name.
    anim->AddClip("animation", clip);
    // Hidden until a withdrawal succeeds; otherwise it would cover the list from the start.
    node->gameObject()->SetActive(false);
    return anim;
}

void BuildPacketItem(engine::GameObject& root) {
    RectTransform* r = RectTransform::Of(&root);
    // The row's root is sized here so that a list can stack rows by their height of 140.
    r->sizeDelta = kItemSize;
    auto* item = root.AddComponent<Game::RedPacketItem>();
    Flat(r, "bg", Color::White(), kItemSize, {}, 26);
    // Left: the amount and what else the tier asks for; middle: the video progress; right: the button.
    item->txtCount = Label(r, "txtCount", "", 50, kRed, {-170, 18}, {220, 64}, Text::Anchor::MiddleLeft);
    item->txtLimit = Label(r, "txtLimit", "", 21, kMuted, {-170, -34}, {220, 34}, Text::Anchor::MiddleLeft);
    Label(r, "videoCaption", "视频进度", 22, kMuted, {-5, 26}, {90, 34}, Text::Anchor::MiddleLeft);
    item->txtPercent = Label(r, "txtPercent", "0%", 24, kInk, {85, 26}, {90, 34}, Text::Anchor::MiddleRight);
    // The bar spans x -50 to 130, exactly the width of the caption (-50 to 40) and the percentage
    // (40 to 130) above it. The buttons begin at 148.
    RectTransform* bar = Node(r, "adSlider", {180, 18}, {40, -14});
    auto* groove = bar->gameObject()->AddComponent<engine::UiImage>();
    groove->color = kBarGroove;
    groove->cornerRadius = 9;
    groove->raycastTarget = false;
    RectTransform* fill = RectTransform::Create("fill", bar);
    // The fill starts as large as the groove; the slider then narrows it through fillRect
    // according to its value.
    fill->Stretch();
    auto* fillImage = fill->gameObject()->AddComponent<engine::UiImage>();
    fillImage->color = kBarFill;
    fillImage->cornerRadius = 9;
    fillImage->raycastTarget = false;
    auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
    slider->fillRect = fill;
    slider->transition = engine::Selectable::Transition::None;
    // The bar only displays progress. Without this a player could drag it, and the transition is
    // off so that the disabled state does not tint it.
    slider->SetInteractable(false);
    item->adSlider = slider;
    // A coin at the bar's end once the videos are done.
    engine::UiImage* full = Picture(bar, "imgIsGetSlider", RewardArt::Get().coin, {38, 38}, {90, 0});
    item->imgIsGetSlider = full->gameObject();

    const GameArt& art = GameArt::Get();
    // btnGet, btnGray and the stamp all sit at {218, 0} and none is hidden here, so which of them
    // shows is left to the item.
    item->btnGet = CaptionButton(r, "btnGet", "提现", art.Button(palette::ButtonColor::Orange), {140, 66},
                                 {218, 0}, Color::White(), 32, [item] { item->GetCash(); });
    // The grey face calls GetCash too, so a tap on it still reaches the item. It is stored as an
    // object, while btnGet is stored as a button.
    item->btnGray = CaptionButton(r, "btnGray", "提现", art.Button(palette::ButtonColor::Grey), {140, 66},
                                  {218, 0}, Color{1, 1, 1, 0.85f}, 32, [item] { item->GetCash(); })
                        ->gameObject();
    RectTransform* stamp = Node(r, "imgIsGet", {120, 120}, {218, 0});
    auto* ring = stamp->gameObject()->AddComponent<engine::UiImage>();
    ring->sprite = RewardArt::Get().stamp;
    ring->raycastTarget = false;
    Label(stamp, "text", "已提现", 28, Color::Rgb8(222, 52, 52), {0, 0}, {120, 50});
    // Turning the parent tilts the ring and its text together.
    stamp->transform()->SetLocalRotationZ(-16);
    item->imgIsGet = stamp->gameObject();
}

// A vertical list clipped to `size`; returns its content, which grows downwards from the top.
RectTransform* ScrollList(RectTransform* parent, const std::string& name, Vec2 size, Vec2 pos) {
    RectTransform* view = Node(parent, name, size, pos);
    auto* hit = view->gameObject()->AddComponent<engine::UiImage>();
    hit->color = Color::Clear();  // takes the drags between the rows
    // Cuts off rows that scroll beyond the view's rectangle.
    view->gameObject()->AddComponent<engine::RectMask>();
    RectTransform* content = RectTransform::Create("content", view);
    // Anchored along the view's top edge with the pivot at the top: the width follows the view,
    // and a larger sizeDelta.y extends the content downwards only. It starts with no height, so it
    // has to be sized as rows are added.
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 0};
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    scroll->movementType = engine::ScrollRect::MovementType::Elastic;
    return content;
}

engine::Button* PillButton(RectTransform* parent, const std::string& name, const std::string& caption,
                           Vec2 pos, std::function<void()> onClick) {
    RectTransform* r = Node(parent, name, {220, 58}, pos);
    auto* bg = r->gameObject()->AddComponent<engine::UiImage>();
    bg->color = Color{1, 1, 1, 0.18f};
    // Half of the height of 58, which makes both ends full semicircles.
    bg->cornerRadius = 29;
    Label(r, "Label", caption, 28, kPaleGold, {0, 0}, {220, 58});
    auto* button = r->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::Scale;
    // The handler is added without a check, so the caller must pass a callable one.
    button->onClick.Add(std::move(onClick));
    return button;
}

void BuildRedPacketBorder(engine::GameObject& root) {
    RectTransform* panel = PopupFrame(root, kWithdrawPanel);
    auto* popup = root.AddComponent<Game::RedPacketBorderUI>();
    // The frame's panel has no face of its own here, so the screen adds the red one. The envelope
    // popups leave it out and let the envelope stand free.
    auto* bg = panel->gameObject()->AddComponent<engine::UiImage>();
    bg->color = kRed;
    bg->cornerRadius = 44;
    // 600, the upper edge. The parts above the list are placed by their distance from it: the
    // money lands at 402, for example, and the two pill buttons at 268.
    const float top = kWithdrawPanel.y / 2;
    Label(panel, "title", "红包提现", 46, Color::White(), {0, top - 56}, {400, 70});
    // Anchored to the top right corner, so the offset is 50 units inwards from both edges.
    IconButton(panel, "btnClose", GameArt::Get().IconSprite(engine::Icon::Close), 64, {-50, -50}, {1, 1},
               [popup] { popup->ClickClose(); });
    Label(panel, "moneyCaption", "我的红包（元）", 30, kPaleGold, {0, top - 125}, {400, 44});
    popup->txtMoney = Label(panel, "txtMoney", "0.00", 100, kGold, {0, top - 198}, {560, 120});
    popup->txtMoney->shadow = engine::TextShadow{Color::Rgb8(120, 10, 20, 150), {0, -4}};
    // "累计得分 2500" centred as one line: the caption ends where the number starts.
    Label(panel, "scoreCaption", "累计得分", 26, kPaleGold, {-80, top - 266}, {150, 40},
          Text::Anchor::MiddleRight);
    // The caption's box ends at -80 + 75 = -5 and this one starts at 115 - 105 = 10. With right
    // and left alignment the gap stays 15 units however many digits the score has.
    popup->txtScore = Label(panel, "txtScore", "0", 28, Color::White(), {115, top - 266}, {210, 40},
                            Text::Anchor::MiddleLeft);
    PillButton(panel, "btnRecord", "提现记录", {-150, top - 332}, [popup] { popup->OnRedPacketRecord(); });
    PillButton(panel, "btnRule", "提现规则", {150, top - 332}, [popup] { popup->OnRuleBtnClick(); });
    Flat(panel, "listPanel", kCream, kListPanel, {0, kListY}, 32);
    // The view is 620 x 776 inside the 640 x 800 list panel, so rows are clipped 10 units from its
    // sides and 12 from its top and bottom.
    popup->content = ScrollList(panel, "tiers", {kListPanel.x - 20, kListPanel.y - 24}, {0, kListY});
    // The row template goes straight to the popup and is not registered by name.
    popup->packetItem = std::make_shared<engine::Template>("RedPacketItem", BuildPacketItem);
    // Built last, so that the burst lies over the list and the header when it plays.
    popup->successAnim = BuildSuccessBurst(panel);
}

// ---- records and rules ------------------------------------------------------------------------------------

constexpr Vec2 kRecordPanel{660, 1100};
// In the 660 wide record panel this leaves 20 units on each side.
constexpr Vec2 kLineSize{620, 100};
constexpr float kHeaderHeight = 130;

// A cream page with a red header band, a title and a back button; returns the panel.
RectTransform* Page(engine::GameObject& root, Vec2 size, const std::string& title,
                    TarnFramework::PopupBase* popup) {
    RectTransform* panel = PopupFrame(root, size);
    auto* bg = panel->gameObject()->AddComponent<engine::UiImage>();
    bg->color = kCream;
    bg->cornerRadius = 40;
    const float top = size.y / 2;
    // All four corners of this band are rounded, the lower ones too.
    Flat(panel, "header", kRed, {size.x, kHeaderHeight}, {0, top - kHeaderHeight / 2}, 40);
    // Covers the band's lowest 40 units, as tall as its corner radius, so the header meets the
    // page with a straight edge.
    Flat(panel, "headerBase", kRed, {size.x, 40}, {0, top - kHeaderHeight + 20});
    Label(panel, "title", title, 44, Color::White(), {0, top - kHeaderHeight / 2}, {400, 64});
    // Anchored to the top left corner; half the header's height downwards centres the button in
    // the band.
    IconButton(panel, "btnBack", GameArt::Get().IconSprite(engine::Icon::Back), 64, {56, -kHeaderHeight / 2},
               {0, 1}, [popup] { popup->ClickClose(); });
    return panel;
}

void BuildRecoderItem(engine::GameObject& root) {
    RectTransform* r = RectTransform::Of(&root);
    r->sizeDelta = kLineSize;
    auto* line = root.AddComponent<Game::RecoderItem>();
    Flat(r, "bg", Color::White(), kLineSize, {}, 20);
    line->txtCash = Label(r, "txtCash", "", 34, kRed, {-190, 0}, {200, 50}, Text::Anchor::MiddleLeft);
    // The text is a child of the tag, so switching weeklyTag hides or shows both.
    engine::UiImage* tag = Flat(r, "weeklyTag", Color::Rgb8(255, 196, 70), {72, 34}, {-88, 0}, 17);
    Label(RectTransform::Of(tag->gameObject()), "text", "周榜", 20, kDeepRed, {0, 0}, {72, 34});
    line->weeklyTag = tag->gameObject();
    // Rows and headings are both centred on the panel, so x 70 here has to agree with timeHead in
    // BuildRedPacketRecord.
    line->txtTime = Label(r, "txtTime", "", 24, kMuted, {70, 0}, {250, 40});
    line->txtStatus = Label(r, "txtStatus", "", 26, kInk, {222, 0}, {140, 40}, Text::Anchor::MiddleRight);
}

void BuildRedPacketRecord(engine::GameObject& root) {
    // The component has to exist before Page is called, because Page binds the back button to it.
    auto* popup = root.AddComponent<Game::RedPacketRecord>();
    RectTransform* panel = Page(root, kRecordPanel, "提现记录", popup);
    // The header's lower edge, 550 - 130 = 420. Everything on the page below is placed downwards
    // from here.
    const float top = kRecordPanel.y / 2 - kHeaderHeight;
    // Written as left edge plus half the width: the box starts at -290, in line with the amounts
    // in the rows.
    popup->nickName =
        Label(panel, "nickName", "", 32, kInk, {-290 + 150, top - 50}, {300, 50}, Text::Anchor::MiddleLeft);
    Label(panel, "idCaption", "ID", 24, kMuted, {80, top - 50}, {60, 40}, Text::Anchor::MiddleRight);
    popup->playerId =
        Label(panel, "playerId", "", 26, kInk, {200, top - 50}, {160, 40}, Text::Anchor::MiddleLeft);
    Label(panel, "pidCaption", "PID", 24, kMuted, {80, top - 92}, {60, 40}, Text::Anchor::MiddleRight);
    popup->pid = Label(panel, "pid", "", 26, kInk, {200, top - 92}, {160, 40}, Text::Anchor::MiddleLeft);
    Flat(panel, "rule", Color::Rgb8(236, 220, 206), {600, 2}, {0, top - 128});
    Label(panel, "cashHead", "金额", 24, kMuted, {-230, top - 160}, {120, 36});
    Label(panel, "timeHead", "时间", 24, kMuted, {70, top - 160}, {120, 36});
    Label(panel, "statusHead", "状态", 24, kMuted, {240, top - 160}, {120, 36});
    const float listTop = top - 190;
    // From listTop, 230, down to 30 units above the panel's bottom: 230 + 550 - 30 = 750. The
    // list's centre is then 230 - 375 = -145.
    const float listHeight = listTop + kRecordPanel.y / 2 - 30;
    popup->content = ScrollList(panel, "records", {kLineSize.x, listHeight}, {0, listTop - listHeight / 2});
    popup->recoderItem = std::make_shared<engine::Template>("RecoderItem", BuildRecoderItem);
    Text* empty = Label(panel, "emptyTip", "暂无提现记录", 30, kMuted, {0, listTop - 200}, {400, 50});
    popup->emptyTip = empty->gameObject();
    // Stays hidden at first, so the tip does not appear before the popup knows that there are no
    // records.
    empty->gameObject()->SetActive(false);
}

void BuildRedPacketRule(engine::GameObject& root) {
    auto* popup = root.AddComponent<Game::RedPacketRule>();
    constexpr Vec2 size{640, 960};
    RectTransform* panel = Page(root, size, "提现规则", popup);
    // The box is 960 - 130 - 80 = 750 high and centred at -75, so it runs from 300 to -450: 50
    // units below the header and 30 above the panel's bottom. The popup supplies the text.
    Text* text = Label(panel, "contentLabel", "", 30, kInk, {0, -kHeaderHeight / 2 - 10},
                       {560, size.y - kHeaderHeight - 80}, Text::Anchor::UpperLeft);
    // Breaks long rules at the box's width of 560 instead of letting them run off the page.
    text->horizontalOverflow = Text::HorizontalOverflow::Wrap;
    popup->contentLabel = text;
}

}  // namespace

// Each name equals the class of the component its builder adds, although some builders are named
// differently. A popup requested under another name would not find its template here.
void RegisterRewardTemplates(TarnFramework::ResManager& registry) {
    registry.AddTemplate(std::make_shared<engine::Template>("UIOnlineRedPopup", BuildOnlineRedPopup));
    registry.AddTemplate(std::make_shared<engine::Template>("UIStartRedPopup", BuildStartRedPopup));
    registry.AddTemplate(std::make_shared<engine::Template>("RedEnvelopeBorderForFirst", BuildNewUserPopup));
    registry.AddTemplate(std::make_shared<engine::Template>("RedEnvelopeBorder", BuildOlderEnvelope));
    registry.AddTemplate(std::make_shared<engine::Template>("RedPacketBorderUI", BuildRedPacketBorder));
    registry.AddTemplate(std::make_shared<engine::Template>("RedPacketRecord", BuildRedPacketRecord));
    registry.AddTemplate(std::make_shared<engine::Template>("RedPacketRule", BuildRedPacketRule));
}

}  // namespace app
