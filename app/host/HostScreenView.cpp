/*
 * Draws what the simulated host puts over the game: banner, advert, video, dialogs and toast.
 * Create builds all the panels once, on a canvas that survives scene changes, and the Build
 * functions store the parts that change in the view. LateUpdate then copies the host's state into
 * those parts, switching panels on and off instead of making new ones. Control runs the other way
 * through the buttons, which call the simulated host; the screen follows when the view next reads
 * its state. The view keeps no state of its own about what is showing.
 */
#include "app/host/HostScreenView.h"

#include <cmath>
#include <functional>

#include "app/art/GameArt.h"
#include "app/art/Palette.h"
#include "engine/host/HostBridge.h"
#include "engine/host/SimulatedHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiCanvas.h"

namespace app {
namespace {
using engine::Color;
using engine::RectTransform;
using engine::SimulatedHost;
using engine::Vec2;

// Layout in 720 x 1280 canvas units; colours shared with the game's popups.
const Color kDim{0.02f, 0.03f, 0.08f, 0.72f};
const Color kVideoBack = Color::Rgb8(8, 10, 30);
const Color kPanel = Color::Rgb8(255, 246, 230);
const Color kTitle = Color::Rgb8(112, 72, 40);
const Color kBody = Color::Rgb8(140, 104, 76);
const Color kGold = Color::Rgb8(255, 214, 102);
const Color kPill{0, 0, 0, 0.5f};
const Color kToastBack{0.08f, 0.08f, 0.13f, 0.88f};
// A phone's standard banner: 50 dp high on a 360 dp wide screen.
constexpr float kBannerHeight = 100;
// Measured up from the bottom edge of the screen to the middle of the toast.
constexpr float kToastY = 300;
constexpr float kToastHeight = 84;
// Added on each side of the text, so the box is 88 units wider than its label's text.
constexpr float kToastPadding = 44;
// Seconds of fading at each end of the toast's life.
constexpr float kToastFade = 0.2f;
// What a splash screen in China carries at its foot.
constexpr const char* kHealthNotice =
    "抵制不良游戏，拒绝盗版游戏。\n注意自我保护，谨防受骗上当。\n适度游戏益脑，沉迷游戏伤身。\n合理安排时间，"
    "享受健康生活。";

// The block row of the game's own art, the motif of the host's adverts and splash.
constexpr float kBlockSize = 84;

// Called every frame by the Show functions, so it writes only when the text differs and leaves an
// unchanged label alone.
void Set(engine::Text* t, const std::string& text) {
    if (t && t->text != text) t->text = text;
}

// Both anchors sit on the same point of the parent, so sizeDelta is the node's full size and pos
// its offset from that point. With an anchor at the top edge, pos.y is therefore negative for
// anything inside the parent.
RectTransform* Node(RectTransform* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->SetAnchors(anchor, anchor);
    r->sizeDelta = size;
    r->SetAnchoredPosition(pos);
    return r;
}

// Stretches over its parent, so it covers the screen under the root and works the same way for a
// page nested in another full-screen panel.
RectTransform* FullScreen(RectTransform* parent, const char* name, Color color) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->Stretch();
    r->gameObject()->AddComponent<engine::UiImage>()->color = color;  // also takes the touches
    return r;
}

// The radius decides the shape: half the height gives a pill, and half the side of a square gives
// a circle. The image is left as a touch target, so callers switch raycastTarget off on panels
// that are mere decoration.
RectTransform* Panel(RectTransform* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                     float radius) {
    RectTransform* r = Node(parent, name, anchor, pos, size);
    auto* img = r->gameObject()->AddComponent<engine::UiImage>();
    img->color = color;
    img->cornerRadius = radius;
    return r;
}

// The text is centred in box, which is placed like any other node. Callers that need left
// alignment or overflow change the returned text afterwards.
engine::Text* Label(RectTransform* parent, const char* name, const std::string& text, int size, Color color,
                    Vec2 pos, Vec2 box, Vec2 anchor = {0.5f, 0.5f}, bool outline = false) {
    RectTransform* r = Node(parent, name, anchor, pos, box);
    auto* t = r->gameObject()->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = engine::Text::Anchor::MiddleCenter;
    if (outline) t->outline = engine::TextOutline{Color::Rgb8(40, 30, 90, 200), 4};
    return t;
}

// The host is looked up at the moment of the click and not captured, so no pointer to it is kept
// in the button, and a click without a simulated host does nothing.
engine::Button* Clickable(RectTransform* r, std::function<void(SimulatedHost&)> action) {
    auto* button = r->gameObject()->AddComponent<engine::Button>();
    button->onClick.Add(
        [action = std::move(action)] {
            if (SimulatedHost* host = CurrentSimulatedHost()) action(*host);
        },
        button);
    return button;
}

// The button's image and click handler sit on the outer node, with the caption stretched over it
// as a child.
RectTransform* TextButton(RectTransform* parent, const char* name, const std::string& caption,
                          palette::ButtonColor color, Vec2 pos, Vec2 size,
                          std::function<void(SimulatedHost&)> action, Vec2 anchor = {0.5f, 0.5f}) {
    RectTransform* r = Node(parent, name, anchor, pos, size);
    r->gameObject()->AddComponent<engine::UiImage>()->sprite = GameArt::Get().Button(color);
    Clickable(r, std::move(action));
    RectTransform* l = RectTransform::Create("Label", r);
    l->Stretch();
    auto* t = l->gameObject()->AddComponent<engine::Text>();
    t->text = caption;
    // The caption scales with the button and is cut to a whole size: a height of 96 gives 38.4, so
    // 38.
    t->fontSize = static_cast<int>(size.y * 0.4f);
    t->alignment = engine::Text::Anchor::MiddleCenter;
    t->color = Color::White();
    t->outline = engine::TextOutline{Color(0, 0, 0, 0.25f), 3};
    return r;
}

RectTransform* Icon(RectTransform* parent, const char* name, engine::Icon icon, Vec2 pos, float size,
                    Color tint, Vec2 anchor = {0.5f, 0.5f}) {
    RectTransform* r = Node(parent, name, anchor, pos, {size, size});
    auto* img = r->gameObject()->AddComponent<engine::UiImage>();
    img->sprite = GameArt::Get().IconSprite(icon);
    img->color = tint;
    img->preserveAspect = true;
    // An icon lies on top of its button, so it must not catch the touch meant for the button.
    img->raycastTarget = false;
    return r;
}

// A square panel with a radius of half its side is a circle; the icon takes half of that width.
RectTransform* RoundIconButton(RectTransform* parent, const char* name, engine::Icon icon, Vec2 anchor,
                               Vec2 pos, float size, std::function<void(SimulatedHost&)> action) {
    RectTransform* r = Panel(parent, name, anchor, pos, {size, size}, kPill, size / 2);
    Icon(r, "icon", icon, {0, 0}, size * 0.5f, Color::White());
    Clickable(r, std::move(action));
    return r;
}

void BlockRow(RectTransform* parent, float y, float size, int count) {
    const auto& blocks = GameArt::Get().blocks;
    for (int i = 0; i < count; ++i) {
        // Centres the row on x = 0 with a gap of 8% of a block. Five blocks of 84 are 90.72 apart,
        // so the first sits at -181.44, the third at 0 and the last at 181.44.
        const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * size * 1.08f;
        RectTransform* b = Node(parent, "block", {0.5f, 0.5f}, {x, y}, {size, size});
        auto* img = b->gameObject()->AddComponent<engine::UiImage>();
        // The sprites repeat when the row is longer than the set. The set must not be empty, since
        // its size is the divisor.
        img->sprite = blocks[static_cast<std::size_t>(i) % blocks.size()];
        img->raycastTarget = false;
    }
}

// The promotion every host advert shows: the game's sky with its blocks and a play mark (video) or a crown.
void AdvertArt(RectTransform* parent, Vec2 size, bool play) {
    // The art hangs from the parent's top edge: half its height plus 20 puts its upper edge 20
    // units below the top whatever the size.
    RectTransform* art = Panel(parent, "art", {0.5f, 1}, {0, -size.y / 2 - 20}, size, palette::kSkyTop, 36);
    art->gameObject()->GetComponent<engine::UiImage>()->raycastTarget = false;
    BlockRow(art, size.y * 0.25f, kBlockSize, 5);
    if (play) {
        RectTransform* ring =
            Panel(art, "play", {0.5f, 0.5f}, {0, -size.y * 0.13f}, {170, 170}, Color(1, 1, 1, 0.2f), 85);
        ring->gameObject()->GetComponent<engine::UiImage>()->raycastTarget = false;
        Icon(ring, "icon", engine::Icon::Play, {8, 0}, 96, Color::White());
    } else {
        Icon(art, "crown", engine::Icon::Crown, {0, -size.y * 0.13f}, 150, kGold);
    }
}

// The text may overflow the pill, so a longer word is not squeezed into it. The label is returned
// because ShowAdvert changes the card's tag with the advert's type.
engine::Text* Tag(RectTransform* parent, const char* text, Vec2 anchor, Vec2 pos) {
    RectTransform* pill = Panel(parent, "adTag", anchor, pos, {96, 44}, kPill, 22);
    pill->gameObject()->GetComponent<engine::UiImage>()->raycastTarget = false;
    engine::Text* t = Label(pill, "Label", text, 26, Color::White(), {0, 0}, {96, 44});
    t->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
    return t;
}

// The fill is stretched over the whole track and shown in part through fillAmount, from 0 to 1.
// Only the fill is returned; ShowAdvert reaches the track as its parent, so the fill must stay a
// direct child.
engine::UiImage* ProgressBar(RectTransform* parent, Vec2 anchor, Vec2 pos, float width) {
    RectTransform* track = Panel(parent, "progressTrack", anchor, pos, {width, 12}, Color(1, 1, 1, 0.22f), 6);
    RectTransform* fill = RectTransform::Create("progress", track);
    fill->Stretch();
    auto* img = fill->gameObject()->AddComponent<engine::UiImage>();
    img->sprite = GameArt::Get().Button(palette::ButtonColor::Orange);
    img->type = engine::UiImage::Type::Filled;
    img->fillMethod = engine::UiImage::FillMethod::Horizontal;
    img->fillAmount = 0;
    img->raycastTarget = false;
    return img;
}

// The art takes the top 560 units of the 920 high screen, margin included; headline, caption and
// button are placed below it, measured from the same top edge. The "more" button is there for
// looks and does nothing when pressed.
void BuildVideo(HostScreenView& v, RectTransform* root) {
    RectTransform* panel = FullScreen(root, "hostVideo", kVideoBack);
    v.video.root = panel->gameObject();
    RectTransform* screen =
        Panel(panel, "screen", {0.5f, 0.5f}, {0, 20}, {640, 920}, palette::kSkyBottom, 40);
    AdvertArt(screen, {600, 540}, true);
    v.video.headline = Label(screen, "headline", "方块消消乐 · 每日挑战", 46, Color::White(), {0, -615},
                             {600, 70}, {0.5f, 1}, true);
    v.video.caption = Label(screen, "caption", "", 34, kGold, {0, -685}, {600, 60}, {0.5f, 1});
    TextButton(screen, "btnVideoMore", "了解详情", palette::ButtonColor::Orange, {0, -800}, {320, 96},
               [](SimulatedHost&) {}, {0.5f, 1});
    Tag(panel, "广告", {0, 1}, {84, -70});
    // The pill ends 100 units from the right edge and the close button begins at 94, so the two
    // stand side by side.
    RectTransform* pill = Panel(panel, "countdownPill", {1, 1}, {-250, -70}, {300, 64}, kPill, 32);
    v.video.countdown = Label(pill, "countdown", "", 30, Color::White(), {0, 0}, {300, 64});
    // ShowVideo does not hide this button, so it can be pressed before the reward as well as
    // after; what closing means at that moment is left to CloseVideo.
    v.video.closeButton = RoundIconButton(panel, "btnCloseVideo", engine::Icon::Close, {1, 1}, {-62, -70}, 64,
                                          [](SimulatedHost& h) { h.CloseVideo(); })
                              ->gameObject();
    v.video.progress = ProgressBar(panel, {0.5f, 0}, {0, 110}, 600);
}

// One root holds two faces, the card and the full-screen splash, and ShowAdvert shows one of them
// by the advert's type. Both are built here, so a change of type needs no rebuilding.
void BuildAdvert(HostScreenView& v, RectTransform* root) {
    RectTransform* panel = FullScreen(root, "hostAdvert", kDim);
    v.advert.root = panel->gameObject();
    RectTransform* card = Panel(panel, "card", {0.5f, 0.5f}, {0, 0}, {600, 820}, kPanel, 48);
    v.advert.card = card->gameObject();
    AdvertArt(card, {560, 420}, false);
    v.advert.tag = Tag(card, "广告", {0, 1}, {74, -50});
    v.advert.progress = ProgressBar(card, {0.5f, 1}, {0, -452}, 520);
    v.advert.headline = Label(card, "headline", "方块消消乐 · 每日挑战", 44, kTitle, {0, -75}, {560, 70});
    Label(card, "caption", "轻松消除，天天领奖", 32, kBody, {0, -140}, {560, 56});
    // Opening the advert has the same effect on the host as closing it.
    TextButton(card, "btnAdvertOpen", "立即体验", palette::ButtonColor::Orange, {0, -270}, {380, 110},
               [](SimulatedHost& h) { h.CloseAdvert(); });
    // The countdown badge has the same place and size as the close button. ShowAdvert shows the
    // badge until the advert may be closed and the button from then on, so they must be switched
    // together.
    RectTransform* count = Panel(card, "countdownBadge", {1, 1}, {-2, 2}, {64, 64}, kPill, 32);
    v.advert.countdown = Label(count, "countdown", "", 30, Color::White(), {0, 0}, {64, 64});
    v.advert.closeButton =
        RoundIconButton(card, "btnCloseAd", engine::Icon::Close, {1, 1}, {-2, 2}, 64, [](SimulatedHost& h) {
            h.CloseAdvert();
        })->gameObject();

    // The splash is a child of the advert's root and has its own tag and skip label, since the
    // card with its tag and countdown is hidden while it shows.
    RectTransform* splash = FullScreen(panel, "splash", palette::kSkyBottom);
    v.advert.splash = splash->gameObject();
    BlockRow(splash, 330, 96, 5);
    Label(splash, "title", "方块消消乐", 112, Color::White(), {0, 130}, {700, 160}, {0.5f, 0.5f}, true);
    Label(splash, "caption", "休闲益智 · 每天一局", 40, kGold, {0, 10}, {700, 70});
    Label(splash, "notice", kHealthNotice, 26, Color(1, 1, 1, 0.7f), {0, 170}, {640, 170}, {0.5f, 0});
    Tag(splash, "广告", {0, 1}, {84, -70});
    RectTransform* skip = Panel(splash, "btnSkipSplash", {1, 1}, {-110, -70}, {170, 64}, kPill, 32);
    Clickable(skip, [](SimulatedHost& h) { h.CloseAdvert(); });
    v.advert.skip = Label(skip, "Label", "跳过", 30, Color::White(), {0, 0}, {170, 64});
}

// The anchors span the parent's width, so a sizeDelta.x of 0 means full width. The pivot on the
// lower edge makes the bar stand on the bottom of the screen and grow upwards.
void BuildBanner(HostScreenView& v, RectTransform* root) {
    RectTransform* bar = RectTransform::Create("hostBanner", root);
    bar->SetAnchors({0, 0}, {1, 0});
    bar->pivot = {0.5f, 0};
    bar->sizeDelta = {0, kBannerHeight};
    bar->SetAnchoredPosition({0, 0});
    bar->gameObject()->AddComponent<engine::UiImage>()->color = Color::Rgb8(255, 250, 240, 245);
    v.banner = bar->gameObject();
    RectTransform* icon = Panel(bar, "icon", {0, 0.5f}, {62, 0}, {76, 76}, palette::kSkyTop, 18);
    RectTransform* block = Node(icon, "block", {0.5f, 0.5f}, {0, 0}, {50, 50});
    // Takes the third block sprite, so the art must supply at least three.
    block->gameObject()->AddComponent<engine::UiImage>()->sprite = GameArt::Get().blocks[2];
    engine::Text* title =
        Label(bar, "title", "方块消消乐 · 每日挑战", 28, kTitle, {120, 15}, {360, 40}, {0, 0.5f});
    title->alignment = engine::Text::Anchor::MiddleLeft;
    // With the pivot on the left, x = 120 is where the text begins, 20 units past the icon's right
    // edge at 62 + 38 = 100. The caption below gets the same pivot to line up with it.
    RectTransform* tr = title->rectTransform();
    tr->pivot = {0, 0.5f};
    engine::Text* caption =
        Label(bar, "caption", "轻松消除，天天领奖", 22, kBody, {120, -20}, {360, 34}, {0, 0.5f});
    caption->alignment = engine::Text::Anchor::MiddleLeft;
    caption->rectTransform()->pivot = {0, 0.5f};
    TextButton(bar, "btnBannerOpen", "打开", palette::ButtonColor::Green, {-96, -4}, {136, 60},
               [](SimulatedHost&) {}, {1, 0.5f});
    Label(bar, "adTag", "广告", 18, Color::Rgb8(170, 150, 130), {-24, -12}, {44, 22}, {1, 1});
}

// The width of 300 is only a starting value; ShowToast fits box and label to each text.
void BuildToast(HostScreenView& v, RectTransform* root) {
    RectTransform* box =
        Panel(root, "hostToast", {0.5f, 0}, {0, kToastY}, {300, kToastHeight}, kToastBack, kToastHeight / 2);
    box->gameObject()->GetComponent<engine::UiImage>()->raycastTarget = false;  // a toast never takes touches
    v.toast = box->gameObject();
    v.toastBox = box;
    // The group fades box and label together through one alpha, and keeps the whole toast out of
    // the way of touches.
    v.toastGroup = box->gameObject()->AddComponent<engine::CanvasGroup>();
    v.toastGroup->blocksRaycasts = false;
    v.toastText = Label(box, "Label", "", 34, Color::White(), {0, 0}, {300, kToastHeight});
    v.toastText->horizontalOverflow = engine::Text::HorizontalOverflow::Overflow;
}

// Login, exit question and page share one dimmed root, and ShowDialog shows the one that matches
// the dialog's kind. The answers go to the host as true for allow or leave, and false for deny or
// stay.
void BuildDialogs(HostScreenView& v, RectTransform* root) {
    RectTransform* panel = FullScreen(root, "hostDialog", kDim);
    v.dialog.root = panel->gameObject();

    RectTransform* login = Panel(panel, "login", {0.5f, 0.5f}, {0, 0}, {600, 560}, kPanel, 48);
    v.dialog.login = login->gameObject();
    v.dialog.loginTitle = Label(login, "title", "微信登录", 52, kTitle, {0, 200}, {540, 80});
    RectTransform* mark =
        Panel(login, "mark", {0.5f, 0.5f}, {0, 80}, {110, 110}, Color::Rgb8(46, 190, 96), 55);
    Icon(mark, "icon", engine::Icon::Check, {0, 0}, 64, Color::White());
    engine::Text* ask = Label(login, "body", "「方块消消乐」申请获得你的公开信息（昵称、头像）", 32, kBody,
                              {0, -40}, {500, 100});
    ask->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
    TextButton(login, "btnLoginDeny", "拒绝", palette::ButtonColor::Grey, {-135, -190}, {240, 100},
               [](SimulatedHost& h) { h.AnswerLogin(false); });
    TextButton(login, "btnLoginAllow", "允许", palette::ButtonColor::Green, {135, -190}, {240, 100},
               [](SimulatedHost& h) { h.AnswerLogin(true); });

    RectTransform* exit = Panel(panel, "exit", {0.5f, 0.5f}, {0, 0}, {600, 420}, kPanel, 48);
    v.dialog.exit = exit->gameObject();
    Label(exit, "title", "退出游戏", 52, kTitle, {0, 130}, {540, 80});
    Label(exit, "body", "确定要退出游戏吗？", 36, kBody, {0, 30}, {540, 60});
    TextButton(exit, "btnExitConfirm", "退出", palette::ButtonColor::Red, {-135, -110}, {240, 100},
               [](SimulatedHost& h) { h.AnswerExit(true); });
    TextButton(exit, "btnExitCancel", "继续游戏", palette::ButtonColor::Green, {135, -110}, {240, 100},
               [](SimulatedHost& h) { h.AnswerExit(false); });

    // The page has an opaque background of its own and covers the dimmed root completely.
    RectTransform* page = FullScreen(panel, "page", Color::Rgb8(250, 248, 255));
    v.dialog.page = page->gameObject();
    RectTransform* bar = RectTransform::Create("bar", page);
    // Spans the top edge at full width; with the pivot on the upper edge, the bar's 130 units
    // reach downwards.
    bar->SetAnchors({0, 1}, {1, 1});
    bar->pivot = {0.5f, 1};
    bar->sizeDelta = {0, 130};
    bar->SetAnchoredPosition({0, 0});
    bar->gameObject()->AddComponent<engine::UiImage>()->color = palette::kPopupRim;
    v.dialog.pageTitle = Label(bar, "title", "", 44, Color::White(), {0, 0}, {500, 80});
    RoundIconButton(bar, "btnPageBack", engine::Icon::Back, {0, 0.5f}, {66, 0}, 72,
                    [](SimulatedHost& h) { h.ClosePage(); });
    engine::Text* body =
        Label(page, "body", "这是宿主提供的页面。\n在手机上这里由系统或应用商店打开，返回即可继续游戏。", 32,
              Color::Rgb8(70, 70, 90), {0, -340}, {620, 300}, {0.5f, 1});
    body->horizontalOverflow = engine::Text::HorizontalOverflow::Wrap;
}

}  // namespace

// Gives null when no engine is current or when its backend is of another kind, so every caller
// must test the result. The dynamic cast is made on each call and nothing is cached, so the answer
// follows the current engine.
engine::SimulatedHost* CurrentSimulatedHost() {
    if (!engine::Engine::HasCurrent()) return nullptr;
    return dynamic_cast<engine::SimulatedHost*>(&engine::Engine::Current().host().backend());
}

HostScreenView* HostScreenView::Create() {
    RectTransform* root = RectTransform::Create("SimulatedHost");
    // The overlay mirrors the host and not a scene, so it has to outlive scene changes.
    engine::GameObject::DontDestroyOnLoad(root->gameObject());
    auto* canvas = root->gameObject()->AddComponent<engine::UiCanvas>();
    canvas->renderMode = engine::UiCanvas::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = kSortingOrder;
    root->gameObject()->AddComponent<engine::CanvasScaler>();
    auto* view = root->gameObject()->AddComponent<HostScreenView>();
    // Bottom to top: the banner under everything the host puts over the screen, toasts over all.
    BuildBanner(*view, root);
    BuildAdvert(*view, root);
    BuildVideo(*view, root);
    BuildDialogs(*view, root);
    BuildToast(*view, root);
    // The panels have just been built and none has been switched off yet. This first pass brings
    // them in line with the host at once, so they do not all show before the next regular update.
    view->LateUpdate();
    return view;
}

// Without a simulated host every panel is hidden. Past that check the parts are used without null
// tests, so all the Build functions must have run before this is called.
void HostScreenView::LateUpdate() {
    SimulatedHost* host = CurrentSimulatedHost();
    if (!host) {
        for (auto* o : {video.root.get(), advert.root.get(), dialog.root.get(), banner.get(), toast.get()})
            if (o) o->SetActive(false);
        return;
    }
    banner->SetActive(host->bannerVisible());
    ShowVideo(*host);
    ShowAdvert(*host);
    ShowDialog(*host);
    ShowToast(*host);
}

void HostScreenView::ShowVideo(const SimulatedHost& host) {
    const auto& v = host.video();
    // While it loads, the game's own mask says so.
    const bool shown = v && v->phase != SimulatedHost::Video::Phase::Loading;
    video.root->SetActive(shown);
    if (!shown) return;
    // Once the reward is given the texts change and the bar stays full, whatever time the video
    // still has.
    const bool rewarded = v->phase == SimulatedHost::Video::Phase::Rewarded;
    // Rounding up keeps the count from reaching 0 early: 2.1 seconds left reads as 3.
    Set(video.countdown,
        rewarded ? "奖励已到账"
                 : std::to_string(static_cast<int>(std::ceil(v->secondsLeft()))) + " 秒后获得奖励");
    Set(video.caption, rewarded ? "恭喜获得奖励！" : "看完视频即可领取奖励");
    // Before the reward, 7.5 seconds of a 30 second video fill a quarter of the bar; the clamp
    // holds the value between 0 and 1.
    video.progress->fillAmount = rewarded ? 1 : std::clamp(v->elapsed / v->length, 0.0f, 1.0f);
}

// The type picks the look: "Splash" uses the splash face, and all others use the card. Among
// those, "VideoInterstitial" adds a progress bar and another tag, and "Native" a lighter backdrop.
void HostScreenView::ShowAdvert(const SimulatedHost& host) {
    const auto& a = host.advert();
    advert.root->SetActive(a.has_value());
    if (!a) return;
    const bool splash = a->type == "Splash";
    advert.splash->SetActive(splash);
    advert.card->SetActive(!splash);
    // A native advert sits in the game's screen: no dimming of its own.
    advert.root->GetComponent<engine::UiImage>()->color = a->type == "Native" ? Color(0, 0, 0, 0.25f) : kDim;
    if (splash) {
        // The splash needs only its skip label, with the seconds rounded up. Returning here leaves
        // the hidden card's labels as they were.
        Set(advert.skip, "跳过 " + std::to_string(static_cast<int>(std::ceil(a->secondsLeft()))));
        return;
    }
    Set(advert.tag, a->type == "VideoInterstitial" ? "视频" : "广告");
    const bool isVideo = a->type == "VideoInterstitial";
    // The parent of the fill is the track, so this hides the whole bar and not just its filled
    // part.
    advert.progress->rectTransform()->parentRect()->gameObject()->SetActive(isVideo);
    advert.progress->fillAmount = std::clamp(a->elapsed / a->length, 0.0f, 1.0f);
    // Button and badge share one corner and are switched by opposite conditions, so exactly one of
    // them shows.
    advert.closeButton->SetActive(a->closable());
    advert.countdown->rectTransform()->parentRect()->gameObject()->SetActive(!a->closable());
    Set(advert.countdown, std::to_string(static_cast<int>(std::ceil(a->secondsLeft()))));
}

void HostScreenView::ShowDialog(const SimulatedHost& host) {
    const auto& d = host.dialog();
    dialog.root->SetActive(d.has_value());
    if (!d) return;
    using Kind = SimulatedHost::Dialog::Kind;
    // The three comparisons exclude each other, so at most one face is active, and the one from an
    // earlier dialog is switched off here.
    dialog.login->SetActive(d->kind == Kind::Login);
    dialog.exit->SetActive(d->kind == Kind::Exit);
    dialog.page->SetActive(d->kind == Kind::Page);
    // Login type 2 gives the Alipay title and any other value the WeChat one. It is set for every
    // kind of dialog, which does not show while the login panel is hidden.
    Set(dialog.loginTitle, d->loginType == 2 ? "支付宝登录" : "微信登录");
    Set(dialog.pageTitle, d->title);
    Set(dialog.pageBody, "《" + d->title + "》的内容在手机上由应用打开。\n点击左上角返回游戏。");
}

void HostScreenView::ShowToast(const SimulatedHost& host) {
    const auto& t = host.toast();
    toast->SetActive(t.has_value());
    if (!t) return;
    // The text has to be set before preferredWidth is read, or the box would be fitted to the
    // previous toast.
    Set(toastText, t->text);
    // A text 200 units wide gives a box of 200 + 88 = 288.
    const float width = toastText->preferredWidth() + 2 * kToastPadding;
    toastBox->sizeDelta = {width, kToastHeight};
    // The label gets the same width as the box, so the centred text keeps equal padding on both
    // sides.
    toastText->rectTransform()->sizeDelta = {width, kToastHeight};
    // in rises from 0 at the start, and out falls to 0 at the end of the toast's time. The smaller
    // one rules: after 0.1 seconds in is 0.5, and with 0.05 seconds left out is 0.25. In between
    // both exceed 1 and the clamp keeps the toast fully opaque.
    const float in = t->elapsed / kToastFade;
    const float out = (SimulatedHost::kToastSeconds - t->elapsed) / kToastFade;
    toastGroup->alpha = std::clamp(std::min(in, out), 0.0f, 1.0f);
}

}  // namespace app
