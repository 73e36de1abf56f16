/*
 * Builds the settings, drag habit, account removal and rating popups out of the shared menu
 * widgets and registers each by name. Every builder follows the same path: PopupFrame makes the
 * panel, the popup component is added to the root, and the parts are laid out with handlers that
 * call back into that component. Parts the component must change later are stored in its fields.
 * The small structs carry such parts from the row and card helpers to the builders. The components
 * hold the state; the code here sets up looks and wiring.
 */
#include "app/templates/MenuPopupTemplates.h"

#include "app/art/GameArt.h"
#include "app/art/MenuArt.h"
#include "app/templates/MenuWidgets.h"
#include "engine/render/Icons.h"
#include "engine/ui/Localize.h"
#include "game/screens/CommentBorderUI.h"
#include "game/screens/HabitChoose.h"
#include "game/screens/LogoffBorder.h"
#include "game/screens/SettingBorderUI.h"

namespace app {
namespace {
using namespace app::menu;
using engine::Text;

// Captions of the switch terms.
constexpr const char* kSwitchOnCaption = "开";
constexpr const char* kSwitchOffCaption = "关";

// Layout numbers, in 720 x 1280 design units.
constexpr Vec2 kSettingsPanel{620, 780};
constexpr Vec2 kSwitchRow{520, 108};
constexpr Vec2 kSwitchTrack{132, 64};
constexpr Vec2 kHalfButton{252, 100};
constexpr Vec2 kWideButton{520, 100};
constexpr Vec2 kHabitPanel{640, 820};
constexpr Vec2 kHabitCard{260, 360};
constexpr Vec2 kDialogPanel{600, 640};
constexpr Vec2 kDialogButton{230, 100};

const engine::SpriteRef& Face(palette::ButtonColor c) {
    return GameArt::Get().Button(c);
}

// A round coloured badge with a white pictogram, at the left of a row.
void Badge(RectTransform* row, const engine::SpriteRef& icon, Color color) {
    // The radius is half the side, which makes the square a circle.
    engine::UiImage* badge = Flat(row, "badge", color, {68, 68}, {56, 0}, 34);
    // From here x is measured from the row's left edge, so a centre at 56 with a radius of 34
    // leaves 22 free.
    badge->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    // Set again because the position given to Flat was meant for the old anchors.
    badge->rectTransform()->SetAnchoredPosition({56, 0});
    Image(badge->rectTransform(), "icon", icon, {40, 40});
}

// What a popup needs to flip a switch: the object with the "on" look and the component that words
// the caption. Both pointers belong to the row's objects and are not owned here.
struct SwitchParts {
    engine::GameObject* on = nullptr;
    engine::Localize* caption = nullptr;
};

// A row with a badge, a name and a switch: the "off" track with its knob at the left, and over it the "on"
// look, a green track with the knob at the right. Its caption ("开"/"关") stands left of the track.
SwitchParts SwitchRow(RectTransform* panel, const std::string& rowName, const std::string& buttonName,
                      const std::string& title, const engine::SpriteRef& icon, Color badge, float y,
                      std::function<void()> onClick) {
    SwitchParts parts;
    RectTransform* row = Flat(panel, rowName, kRowFace, kSwitchRow, {0, y}, 28)->rectTransform();
    Badge(row, icon, badge);
    // Left of the row: the badge (68 wide, 22 from the edge), then the name.
    Label(row, "name", title, 40, kInk, {-kSwitchRow.x / 2 + 110 + 120, 0}, {240, 60},
          Text::Anchor::MiddleLeft);
    // The track ends 26 before the row's right edge: 260 - 66 - 26 = 168 for its centre.
    const float trackX = kSwitchRow.x / 2 - kSwitchTrack.x / 2 - 26;
    engine::UiImage* track =
        Flat(row, buttonName, kSwitchOffColor, kSwitchTrack, {trackX, 0}, kSwitchTrack.y / 2);
    // The centre of the rounded end: 66 - 32 = 34. The knob is 72 across on a track 64 high, so it
    // stands out 4 above and below.
    const float knobX = kSwitchTrack.x / 2 - kSwitchTrack.y / 2;
    Image(track->rectTransform(), "knobOff", MenuArt::Get().knob, {kSwitchTrack.y + 8, kSwitchTrack.y + 8},
          {-knobX, 0});
    // Covers the off track and its knob completely, so showing or hiding this one object flips the
    // whole switch. The off look underneath is never touched.
    engine::UiImage* on =
        Flat(track->rectTransform(), "on", kSwitchOnColor, kSwitchTrack, {}, kSwitchTrack.y / 2);
    Image(on->rectTransform(), "knobOn", MenuArt::Get().knob, {kSwitchTrack.y + 8, kSwitchTrack.y + 8},
          {knobX, 0});
    parts.on = on->gameObject();
    Text* caption = Label(row, "caption", kSwitchOnCaption, 34, kSoftInk,
                          {trackX - kSwitchTrack.x / 2 - 36, 0}, {60, 60});
    // The caption is switched through this component by term, and RegisterMenuPopupTemplates
    // supplies the words for the two terms.
    parts.caption = caption->gameObject()->AddComponent<engine::Localize>();
    // Only the track is made pressable; the badge, the name and the caption don't get the handler.
    Pressable(track->rectTransform(), std::move(onClick));
    return parts;
}

// Rows go down from the top edge: the switches at 240 and 115, the pair of buttons at -20 and the
// wide button at -140. The links and the footer are placed from the bottom edge, at -240 and -312,
// so a change of panel height alters the gap between the two groups.
void BuildSettings(engine::GameObject& root) {
    RectTransform* panel = PopupFrame(root, "设置", kSettingsPanel);
    auto* popup = root.AddComponent<Game::SettingBorderUI>();
    const GameArt& art = GameArt::Get();
    const float top = kSettingsPanel.y / 2;
    SwitchParts music = SwitchRow(panel, "musicRow", "btnMusic", "音乐", MenuArt::Get().musicNote,
                                  palette::kButtons[static_cast<int>(palette::ButtonColor::Purple)].base,
                                  top - 150, [popup] { popup->OnMusic(); });
    popup->musicOn = music.on;
    popup->txtMusic = music.caption;
    SwitchParts voice =
        SwitchRow(panel, "voiceRow", "btnVoice", "音效", art.IconSprite(engine::Icon::SoundOn),
                  palette::kButtons[static_cast<int>(palette::ButtonColor::Blue)].base, top - 275,
                  [popup] { popup->OnVoice(); });
    popup->voiceOn = voice.on;
    popup->txtVoice = voice.caption;

    const float buttonsY = top - 410;
    // Sets the outer edges of the pair in line with the wide button below: 260 - 126 = 134, which
    // leaves 16 between the two.
    const float halfX = kWideButton.x / 2 - kHalfButton.x / 2;
    CaptionButton(
        panel, "btnHabit", "操作习惯", Face(palette::ButtonColor::Blue), kHalfButton, {-halfX, buttonsY},
        [popup] { popup->OnCursor(); }, 40);
    CaptionButton(
        panel, "btnRestart", "重新开始", Face(palette::ButtonColor::Orange), kHalfButton, {halfX, buttonsY},
        [popup] { popup->OnRestart(); }, 40);
    // This button's object is kept so that the popup can show or hide it; the two buttons above it
    // are not stored.
    popup->goGameCenterBtn = CaptionButton(
                                 panel, "goGameCenterBtn", "游戏中心", Face(palette::ButtonColor::Green),
                                 kWideButton, {0, buttonsY - 120}, [popup] { popup->GoGameCenter(); }, 40)
                                 ->gameObject();

    const float linksY = -top + 150;
    LinkButton(panel, "btnUserInfo", "用户协议", 30, kSoftInk, {-110, linksY}, {180, 60},
               [popup] { popup->UserInfo(); });
    Label(panel, "linkDot", "·", 30, kSoftInk, {0, linksY}, {30, 60});
    LinkButton(panel, "btnPrivateInfo", "隐私政策", 30, kSoftInk, {110, linksY}, {180, 60},
               [popup] { popup->PrivateInfo(); });
    engine::UiImage* footer = Flat(panel, "footer", kRowFace, {kWideButton.x, 70}, {0, -top + 78}, 35);
    Label(footer->rectTransform(), "idCaption", "ID", 28, kSoftInk, {-220, 0}, {60, 50},
          Text::Anchor::MiddleLeft);
    // Left-aligned, with the box starting at -190 where the caption's box ends. The version value
    // does the same at 130, so a longer value grows away from its caption.
    popup->txtId =
        Label(footer->rectTransform(), "txtId", "", 28, kInk, {-90, 0}, {200, 50}, Text::Anchor::MiddleLeft);
    Label(footer->rectTransform(), "versionCaption", "版本", 28, kSoftInk, {90, 0}, {80, 50},
          Text::Anchor::MiddleLeft);
    popup->txtVersion = Label(footer->rectTransform(), "txtVersion", "", 28, kInk, {190, 0}, {120, 50},
                              Text::Anchor::MiddleLeft);
    CloseButton(panel, [popup] { popup->ClickClose(); });
}

// A card picturing a habit: a piece with the finger below it (offset) or on it (regular).
void HabitPicture(RectTransform* card, Game::DragHabit habit) {
    // The piece is three blocks of 50, the middle one raised by a full block. In the offset
    // picture its lower edge is at 19 and the finger's top at -19, a clear gap of 38. In the
    // regular one they are at -31 and 1, so the finger overlaps the piece.
    const GameArt& art = GameArt::Get();
    RectTransform* picture = Node(card, "picture", {200, 200}, {0, 40});
    const bool offset = habit == Game::DragHabit::Offset;
    const float pieceY = offset ? 44 : -6;
    for (int k = 0; k < 3; ++k)
        Image(picture, "block" + std::to_string(k), art.blocks[offset ? 1 : 2], {50, 50},
              {(k - 1) * 50.f, pieceY + (k == 1 ? 50.f : 0.f)});
    Image(picture, "finger", MenuArt::Get().finger, {72, 90}, {16, offset ? -64.f : -44.f});
}

// The parts of one card that HabitChoose switches, returned together because the same helper
// builds both cards and cannot know which fields they belong to.
struct HabitCard {
    engine::GameObject* button = nullptr;
    engine::GameObject* selected = nullptr;
    Text* caption = nullptr;
    engine::GameObject* inUse = nullptr;
};

// Stacks the plain look, the lit look, the lit caption and the "in use" tag in one slot. None of
// them is hidden here, so the popup has to choose what shows before the player sees it. The lit
// look is drawn over the plain one, and the caption lies exactly over the plain card's name.
HabitCard BuildHabitCard(RectTransform* panel, Game::HabitChoose* popup, Game::DragHabit habit, float x) {
    const bool offset = habit == Game::DragHabit::Offset;
    const std::string title = offset ? "偏移模式" : "跟手模式";
    const std::string detail = offset ? "方块在手指上方\n拖动时看得清" : "方块在手指下方\n指哪放哪";
    HabitCard card;
    RectTransform* slot = Node(panel, offset ? "offsetCard" : "regularCard", kHabitCard, {x, 20});
    // Not chosen: a plain card that is the button.
    engine::UiImage* face = Flat(slot, offset ? "btnOffset" : "btnRegular", kRowFace, kHabitCard, {}, 30);
    HabitPicture(face->rectTransform(), habit);
    Label(face->rectTransform(), "name", title, 38, kInk, {0, -96}, {240, 54});
    // The flag is captured by value, as the local is gone by the time of a press.
    Pressable(face->rectTransform(), [popup, offset] { offset ? popup->Offset() : popup->Regular(); });
    card.button = face->gameObject();
    // Chosen: a lit card with a tick, and the caption in the lit colour.
    engine::UiImage* lit =
        Flat(slot, offset ? "imgOffsetAct" : "imgRegularAct", kSwitchOnColor, kHabitCard, {}, 30);
    // Smaller by 14 in both directions, so 7 of the green card shows all round as a border.
    Flat(lit->rectTransform(), "inner", Color::Rgb8(232, 252, 236), {kHabitCard.x - 14, kHabitCard.y - 14},
         {}, 24);
    HabitPicture(lit->rectTransform(), habit);
    engine::UiImage* tick = Flat(lit->rectTransform(), "tick", kSwitchOnColor, {56, 56}, {-12, -12}, 28);
    // Anchored to the card's top right corner, so the offset of -12 counts from there. With a
    // width of 56 the tick reaches 16 beyond the edges.
    tick->rectTransform()->SetAnchors({1, 1}, {1, 1});
    tick->rectTransform()->SetAnchoredPosition({-12, -12});
    Image(tick->rectTransform(), "icon", GameArt::Get().IconSprite(engine::Icon::Check), {34, 34});
    card.selected = lit->gameObject();
    card.caption = Label(slot, offset ? "txtOffset" : "txtRegular", title, 38, Color::Rgb8(30, 140, 60),
                         {0, -96}, {240, 54});
    // Belongs to the panel, not the slot, so switching the slot's parts leaves it alone. The
    // slot's lower edge is 20 - 180 = -160, which is also the top of this text box.
    Label(panel, offset ? "offsetDetail" : "regularDetail", detail, 28, kSoftInk, {x, -200}, {260, 80})
        ->horizontalOverflow = Text::HorizontalOverflow::Wrap;
    // Centred on the card's top edge at 180, so half of its height of 44 stands above the card.
    engine::UiImage* tag = Flat(slot, offset ? "offsetInUse" : "regularInUse", palette::kPopupRim, {120, 44},
                                {0, kHabitCard.y / 2}, 22);
    Label(tag->rectTransform(), "Label", "使用中", 26, Color::White(), {0, 1}, {120, 44});
    card.inUse = tag->gameObject();
    return card;
}

void BuildHabitChoose(engine::GameObject& root) {
    RectTransform* panel = PopupFrame(root, "操作习惯", kHabitPanel);
    auto* popup = root.AddComponent<Game::HabitChoose>();
    Label(panel, "hint", "选择你喜欢的拖动方式", 32, kSoftInk, {0, kHabitPanel.y / 2 - 110}, {560, 50});
    // Half a card plus 18, so the cards at -148 and 148 stand 36 apart.
    const float x = kHabitCard.x / 2 + 18;
    HabitCard offset = BuildHabitCard(panel, popup, Game::DragHabit::Offset, -x);
    HabitCard regular = BuildHabitCard(panel, popup, Game::DragHabit::Regular, x);
    popup->btnOffset = offset.button;
    popup->imgOffsetAct = offset.selected;
    popup->txtOffset = offset.caption;
    popup->tagOffsetInUse = offset.inUse;
    popup->btnRegular = regular.button;
    popup->imgRegularAct = regular.selected;
    popup->txtRegular = regular.caption;
    popup->tagRegularInUse = regular.inUse;
    Label(panel, "note", "随时可在设置中更改", 26, kSoftInk, {0, -kHabitPanel.y / 2 + 60}, {560, 40});
    popup->btnClose = CloseButton(panel, [popup] { popup->OnClickClose(); })->gameObject();
}

// A question with two answers: `confirm` (a coloured button) on the right, `cancel` (grey) on the left.
Text* DialogBody(RectTransform* panel, const std::string& text) {
    // The text is returned so that the caller can move it to suit its own dialog; both callers do.
    // Wrapping keeps long text within 500 of the panel's 600.
    Text* body = Label(panel, "body", text, 34, kInk, {0, 60}, {500, 300});
    body->horizontalOverflow = Text::HorizontalOverflow::Wrap;
    return body;
}

// Only the red button leads to OnClickConfirm. The grey button and the corner cross share
// OnClickCancel, so closing the dialog counts as a refusal. Keep it so, because the text tells the
// player the step can't be undone.
void BuildLogoff(engine::GameObject& root) {
    RectTransform* panel = PopupFrame(root, "注销账号", kDialogPanel);
    auto* popup = root.AddComponent<Game::LogoffBorder>();
    engine::UiImage* warn =
        Flat(panel, "warn", palette::kButtons[static_cast<int>(palette::ButtonColor::Red)].base, {96, 96},
             {0, kDialogPanel.y / 2 - 130}, 48);
    Label(warn->rectTransform(), "mark", "!", 64, Color::White(), {0, 2}, {96, 96});
    DialogBody(panel,
               "注销后，本机的游戏记录（最高分、道具、红包记录等）将被清除，并以新玩家身份重新开始。"
               "\n此操作无法撤销，确定注销吗？")
        ->rectTransform()
        ->SetAnchoredPosition({0, 10});
    const float y = -kDialogPanel.y / 2 + 100;
    // Half a button plus 14, which leaves 28 between the two answers.
    const float x = kDialogButton.x / 2 + 14;
    CaptionButton(
        panel, "btnCancel", "取消", Face(palette::ButtonColor::Grey), kDialogButton, {-x, y},
        [popup] { popup->OnClickCancel(); }, 40);
    CaptionButton(
        panel, "btnConfirm", "确认注销", Face(palette::ButtonColor::Red), kDialogButton, {x, y},
        [popup] { popup->OnClickConfirm(); }, 40);
    CloseButton(panel, [popup] { popup->OnClickCancel(); });
}

void BuildComment(engine::GameObject& root) {
    RectTransform* panel = PopupFrame(root, "喜欢这个游戏吗", kDialogPanel);
    auto* popup = root.AddComponent<Game::CommentBorderUI>();
    RectTransform* stars = Node(panel, "stars", {440, 90}, {0, kDialogPanel.y / 2 - 140});
    // Star centres run from -176 to 176 in steps of 88, so stars 80 wide have 8 between them.
    // Stars 1 and 3 sit 6 lower than the rest.
    for (int k = 0; k < 5; ++k)
        Image(stars, "star" + std::to_string(k), MenuArt::Get().star, {80, 80},
              {(k - 2) * 88.f, k % 2 ? 0.f : 6.f});
    DialogBody(panel, "恭喜提现成功！\n玩得开心的话，给我们一个五星好评吧，你的支持是我们最大的动力。")
        ->rectTransform()
        ->SetAnchoredPosition({0, -10});
    CaptionButton(
        panel, "btnComment", "去评价", Face(palette::ButtonColor::Orange), {360, 104},
        {0, -kDialogPanel.y / 2 + 100}, [popup] { popup->OnClickCommentBtn(); }, 42);
    CloseButton(panel, [popup] { popup->OnClickCloseBtn(); });
}
}  // namespace

void RegisterMenuPopupTemplates(TarnFramework::ResManager& registry) {
    // The terms come from SettingBorderUI, so the popup and these captions share one key. They
    // must be set before a settings popup shows its switches.
    engine::Localization::SetTranslation(Game::SettingBorderUI::kSwitchOn, kSwitchOnCaption);
    engine::Localization::SetTranslation(Game::SettingBorderUI::kSwitchOff, kSwitchOffCaption);
    registry.AddTemplate(std::make_shared<engine::Template>("SettingBorderUI", BuildSettings));
    registry.AddTemplate(std::make_shared<engine::Template>("HabitChoose", BuildHabitChoose));
    registry.AddTemplate(std::make_shared<engine::Template>("LogoffBorder", BuildLogoff));
    registry.AddTemplate(std::make_shared<engine::Template>("CommentBorderUI", BuildComment));
}

}  // namespace app
