/*
 * Fills and animates the game-over screen. Each showing starts the count-up and the delayed score
 * animation, writes the records and notes the current withdrawal tier in _withdrawConfig and
 * _index, which must happen before RefreshRedPackStatus reads them. The controls stay hidden until
 * SetTextAlphaDown has faded the copied score. The HUD's cash group is moved onto this screen's
 * layer meanwhile, and the close listener puts it back.
 */
#include "game/screens/PassBorderUI.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/audio/AudioManager.h"
#include "framework/popups/PopupManager.h"
#include "game/board/GameSaveDataManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/GameManager.h"
#include "game/rewards/RedPacketBorderUI.h"
#include "game/screens/GameUIManager.h"
#include "game/screens/MoneyText.h"
#include "game/screens/ScreenPlatform.h"
#include "server/QnDataManager.h"

namespace Game {
namespace {
// The copy grows for 0.3 s and then 0.7 s, while its alpha drops 0.05 every 0.05 s. From full
// alpha both take about a second, so change growth and fade together.
constexpr float kCopyScale1 = 1.7f, kCopyGrow1 = 0.3f;
constexpr float kCopyScale2 = 2.0f, kCopyGrow2 = 0.7f;
constexpr float kCopyFadeStep = 0.05f;
constexpr float kCopyFadeAmount = 0.05f;
// The first 30 % of a tier's videos fill half the bar.
constexpr float kFirstHalfShare = 0.3f;

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}
}  // namespace

// ---- rules ----

int PassBorderUI::RankTipPercent(int score) {
    // The arctangent climbs fast and then flattens: 1300 points give x = 1.01 and 52 percent,
    // 14999 give 98. Above roughly 21,500 points the result would pass 100, so use it only below
    // kTopPercentScore, as SetRankTips does.
    const float x = static_cast<float>(score) / 1300.0f + 0.01f;
    return static_cast<int>(std::floor(std::atan(x) * 66.2f));
}

std::string PassBorderUI::RankTipText(int score) {
    std::string s = kRankTipFormat;
    // The format must contain {0}; without it find returns npos and replace throws
    // std::out_of_range.
    s.replace(s.find("{0}"), 3, std::to_string(RankTipPercent(score)));
    return s;
}

// With limits 10 and 30 the range n is 20 and the first half ends at c = 6. 13 videos give v = 3,
// so 3 / 6 * 50 = 25.0%; 20 videos give v = 10, so 4 / 14 * 50 + 50 = 64.3%.
PassBorderUI::Progress PassBorderUI::TierProgress(int videoNum, int tierLimit, int previousLimit) {
    Progress p;
    const float v = static_cast<float>(videoNum) - static_cast<float>(previousLimit);
    const float n = static_cast<float>(tierLimit) - static_cast<float>(previousLimit);
    if (v >= n) {
        p.full = true;
        p.text = "100%";
        return p;
    }
    const float c = kFirstHalfShare * n;
    float d = 0;
    // A tier limit below the previous one (a server slip) leaves no range to fill.
    if (c > 0) d = v <= c ? v / c * 50 : (v - c) / (n - c) * 50 + 50;
    // Fewer videos than the previous limit make d negative, which shows as an empty bar.
    if (d <= 0) {
        p.slider = 0;
        p.text = "0%";
        return p;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", static_cast<double>(d));
    p.slider = d / 100;
    p.text = text;
    return p;
}

// ---- showing ----

void PassBorderUI::OnEnableProc() {
    const GameSaveData& save = GameSaveDataManager::Instance()->data;
    const UserGameData& user = UserGameDataManager::Instance()->data;
    GameUIManager* hud = GameUIManager::inst.get();
    Show(button, false);
    if (txtScore)
        StartCoroutine(
            GameUIManager::NumAdd(txtScore, 0, save.curScore, kScoreCountSeconds, kScoreCountStep));
    TarnFramework::AudioManager::Instance()->PlaySound("kAddScore");
    // The earlier delay is stopped first, so one showing does not get two score animations.
    StopCoroutine(_scoreAnim);
    _scoreAnim = StartCoroutine(DelayScoreAnim());

    if (txtTopScore) txtTopScore->text = std::to_string(user.bestScore);
    if (txtWeekTopScore) txtWeekTopScore->text = std::to_string(user.weeklyBest);
    Show(newRecordAnim, hud && hud->isShowTopScoreAnim);
    Show(newRecordAnim2, hud && hud->isShowWeeklyTopScoreAnim);

    if (redEnvelope) redEnvelope->SetValueWithoutNotify(0);
    Show(redSliderFull, false);
    Show(btnRedEnvelope, true);
    Show(btnRedEnvelopeGray, false);
    // Reset first, so a showing without a current tier does not keep the earlier one;
    // RefreshRedPackStatus then skips the progress.
    _withdrawConfig.reset();
    _index = -1;
    if (const Quillnet::QnWithdrawConfig* tier =
            Quillnet::QnDataManager::Instance()->GetCurWithdrawConfig()) {
        _withdrawConfig = *tier;
        int id = 0;
        // Ids count from 1 and positions from 0, so "3" gives 2. The whole text must be consumed:
        // "3a" stops early and counts as no number.
        const auto [end, err] = std::from_chars(tier->id.data(), tier->id.data() + tier->id.size(), id);
        // An id that is not a number has no position; it then counts as the first tier.
        _index = err == std::errc() && end == tier->id.data() + tier->id.size() ? id - 1 : 0;
    }
    _isGet = false;

    SetRankTips();
    RefreshRedPackStatus();
    ShowGetCashButton();
}

void PassBorderUI::OnDisableProc() {
    if (_scoreCopy) engine::GameObject::Destroy(_scoreCopy.get());
    _scoreCopy.reset();
}

engine::Routine PassBorderUI::DelayScoreAnim() {
    co_await engine::WaitSeconds{kScoreAnimDelay};
    ShowScoreAnim();
}

void PassBorderUI::ShowScoreAnim() {
    if (curScorePar) {
        curScorePar->gameObject()->SetActive(true);
        curScorePar->SetAnimation(0, "animation", false);
    }
    if (!txtScore) return;
    if (_scoreCopy) engine::GameObject::Destroy(_scoreCopy.get());
    // A copy of the score label, as its own child, that grows and fades away.
    engine::RectTransform* source = engine::RectTransform::Of(txtScore->gameObject());
    engine::RectTransform* copy = engine::RectTransform::Create("scoreCopy", source);
    copy->sizeDelta = source->sizeDelta;
    copy->transform()->SetLocalPosition({0, 0, 0});
    copy->transform()->SetLocalScale(1);
    auto* label = copy->gameObject()->AddComponent<engine::Text>();
    // Taken from the save and not from the label, whose one-second count-up may still be running
    // when the one-second delay ends.
    label->text = std::to_string(GameSaveDataManager::Instance()->data.curScore);
    label->fontSize = txtScore->fontSize;
    label->color = txtScore->color;
    label->alignment = txtScore->alignment;
    label->horizontalOverflow = txtScore->horizontalOverflow;
    label->outline = txtScore->outline;
    _scoreCopy = copy->gameObject();
    // The HUD owns the fade routine when there is one, so it is not bound to this popup's own
    // routines; the popup is the fallback.
    engine::Component* owner =
        GameUIManager::inst ? static_cast<engine::Component*>(GameUIManager::inst.get()) : this;
    owner->StartCoroutine(SetTextAlphaDown(label));
    auto seq = engine::Tween::Sequence();
    seq->Append(engine::Tween::Scale(copy->transform(), kCopyScale1, kCopyGrow1));
    seq->Append(engine::Tween::Scale(copy->transform(), kCopyScale2, kCopyGrow2));
    seq->SetTarget(copy->transform());
}

engine::Routine PassBorderUI::SetTextAlphaDown(engine::Ref<engine::Text> text) {
    // The label is tested on every turn because the copy can be destroyed during the wait, by
    // OnDisableProc or by a new ShowScoreAnim. Stopping at one step above zero keeps the alpha
    // from going negative.
    while (text && text->color.a > kCopyFadeAmount) {
        text->color.a -= kCopyFadeAmount;
        co_await engine::WaitSeconds{kCopyFadeStep};
    }
    if (text) engine::GameObject::Destroy(text->gameObject());
    // Reached whether the fade finished or the copy vanished early, so the controls appear either
    // way.
    ScreenPlatform::ShowInterstitial("UI_GameOver");
    Show(button, true);
}

// ---- cash edition ----

void PassBorderUI::SetRankTips() {
    if (!ScreenPlatform::IsRedVersion()) {
        Show(tipRoot, false);
        return;
    }
    Show(tipRoot, true);
    engine::Transform* tips = rankTips ? rankTips->transform() : nullptr;
    // Switched off first because tips keep their state between showings; at most one is switched
    // on below.
    if (tips)
        for (engine::Transform* child : tips->children()) child->gameObject()->SetActive(false);
    Show(btnRank, true);
    auto showTip = [tips](int index) -> engine::GameObject* {
        // A layout with too few children shows no tip instead of reading past the end.
        if (!tips || tips->childCount() <= index) return nullptr;
        engine::GameObject* tip = tips->GetChild(index)->gameObject();
        tip->SetActive(true);
        return tip;
    };
    GameUIManager* hud = GameUIManager::inst.get();
    const int score = GameSaveDataManager::Instance()->data.curScore;
    // A record outranks the score: a new best of 20000 shows tip 0, not tip 1. Without a record,
    // 500 points show tip 2 with 24 percent, and 100 points show no tip and hide btnRank.
    if (hud && (hud->isShowTopScoreAnim || hud->isShowWeeklyTopScoreAnim)) {
        showTip(0);
    } else if (score >= kTopPercentScore) {
        showTip(1);
    } else if (score >= kRankTipScore) {
        if (engine::GameObject* tip = showTip(2))
            if (auto* label = tip->GetComponentInChildren<engine::Text>(true))
                label->text = RankTipText(score);
    } else {
        Show(btnRank, false);
    }
}

void PassBorderUI::RefreshRedPackStatus() {
    if (_withdrawConfig) {
        auto* server = Quillnet::QnDataManager::Instance();
        // For the first tier this asks for position -1, which GetWithdrawVideoLimit has to accept.
        const int previous = server->GetWithdrawVideoLimit(_index - 1);
        // The sum is in fen: 1250 is shown as 12.5.
        if (txtRedPackCash) txtRedPackCash->text = YuanText(_withdrawConfig->cash);
        const Progress p = TierProgress(server->data.videoNum, _withdrawConfig->videoNumLimit, previous);
        Show(redSliderFull, p.full);
        // A full tier carries no slider position, so the bar keeps its value and redSliderFull
        // shows instead.
        if (!p.full && redEnvelope) redEnvelope->SetValueWithoutNotify(p.slider);
        if (redSliderPercent) redSliderPercent->text = p.text;
    }
    Show(btnRedEnvelope, !_isGet);
    Show(btnRedEnvelopeGray, _isGet);
}

void PassBorderUI::AddRedPackCash() {
    if (_isGet) {
        ScreenPlatform::Tip(kAlreadyTaken);
        return;
    }
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    // The envelope leads to the withdrawal screen, where the tier is taken.
    TarnFramework::PopupManager::Instance()->Show<RedPacketBorderUI>();
}

void PassBorderUI::ShowGetCashButton() {
    GameUIManager* hud = GameUIManager::inst.get();
    engine::GameObject* group = hud ? hud->cash.get() : nullptr;
    engine::Transform* parent = transform()->parent();
    // When nothing is borrowed no close listener is set either, so there is nothing to return.
    if (!group || !parent) return;
    engine::Transform* t = group->transform();
    // Saved before the move, because ReturnCash restores it under the HUD's topInfo.
    _cashPosition = t->localPosition();
    // Screen point of the group (a root canvas's world space is the screen), as a point of this layer.
    const engine::Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(nullptr, t->position());
    // The plain screen point remains the answer if the layer has no RectTransform.
    engine::Vec2 local = screen;
    auto* popups = TarnFramework::PopupManager::Instance();
    if (auto* layer = engine::RectTransform::Of(parent->gameObject()))
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(layer, screen,
                                                                         popups->uiCamera.get(), local);
    // The parent changes first, since the position set next is a point of the new parent.
    t->SetParent(parent);
    t->SetLocalPosition({local.x, local.y, 0});
    t->SetLocalScale(1);
    t->SetAsLastSibling();
    SetCloseListener([this] { ReturnCash(); });
}

void PassBorderUI::ReturnCash() {
    GameUIManager* hud = GameUIManager::inst.get();
    // The HUD is looked up again here, as it may be gone by the time the popup closes.
    if (!hud || !hud->cash || !hud->topInfo) return;
    engine::Transform* t = hud->cash->transform();
    t->SetParent(hud->topInfo->transform());
    t->SetLocalPosition(_cashPosition);
    t->SetLocalScale(1);
    t->SetAsLastSibling();
}

void PassBorderUI::Restart() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    if (GameManager* game = GameManager::inst.get()) game->Restart();
    // Cancels an animation still waiting out its delay, so it cannot start over the new game.
    StopCoroutine(_scoreAnim);
    _scoreAnim = {};
    if (curScorePar) curScorePar->gameObject()->SetActive(false);
    Close();
}

}  // namespace Game
