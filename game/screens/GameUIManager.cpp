/*
 * Drives the score, record and balance displays of the game screen. Inits sets the labels and
 * banner flags from the player record and the saved game. After that each scoring move goes
 * through SetCurScore, which pops the label, starts a count-up and lets PassRecords decide whether
 * a banner is due. The new-best banner's completion callback starts the badge's flight to the best
 * score's group. The banner flags live both here and in the saved game, and the methods that set
 * them write both copies. Player data arrives separately: an event raises a static flag, and a
 * coroutine waiting on it redraws the balance.
 */
#include "game/screens/GameUIManager.h"

#include <algorithm>

#include "engine/tween/Sequence.h"
#include "engine/ui/UiCanvas.h"
#include "framework/audio/AudioManager.h"
#include "framework/core/Debugger.h"
#include "framework/popups/PopupManager.h"
#include "game/board/GameSaveDataManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/GameDataManager.h"
#include "game/rewards/RedPacketBorderUI.h"
#include "game/screens/CountUp.h"
#include "game/screens/MoneyText.h"
#include "game/screens/NumberText.h"
#include "game/screens/ScreenPlatform.h"
#include "game/screens/SettingBorderUI.h"
#include "server/QnDataManager.h"
#include "server/QnHttpRequest.h"
#include "server/QnHttpResponseEvent.h"

namespace Game {
namespace {
// Where the record banners and the badge appear, in HUD units from its centre.
constexpr engine::Vec3 kBannerPosition{0, 50, 0};
// Where the badge settles, in world units from the best score's group.
constexpr engine::Vec2 kBadgeRestOffset{-0.7f, -0.2f};
constexpr float kBadgeHold = 0.8f;
constexpr float kBadgeFlight = 0.4f;
constexpr float kScorePopScale = 1.5f;
constexpr float kScorePopHalf = 0.1f;
// A world unit of the design is 100 canvas units (12.8 units over 1280).
constexpr float kCanvasUnitsPerWorldUnit = 100;

UserGameDataManager& Users() {
    return *UserGameDataManager::Instance();
}
GameSaveData& Save() {
    return GameSaveDataManager::Instance()->data;
}
}  // namespace

void GameUIManager::OnEnable() {
    Quillnet::QnHttpResponseEvent::onGetPlayerData.Add(this, &GameUIManager::OnGetPlayerData);
}

void GameUIManager::OnDisable() {
    // Must name the same object and method as the Add in OnEnable, so that a disabled screen
    // receives no more events.
    Quillnet::QnHttpResponseEvent::onGetPlayerData.Remove(this, &GameUIManager::OnGetPlayerData);
}

// The payload is ignored here; raising the flag is what releases WaitPlayerData, which then reads
// the balance from the data manager.
void GameUIManager::OnGetPlayerData(const engine::Json& /*data*/) {
    UserGameDataManager::isGetPlayerData = true;
}

void GameUIManager::Start() {
    const bool cashEdition = ScreenPlatform::IsRedVersion();
    for (auto* obj : {redEnvelope.get(), cash.get(), rankBtn.get()})
        if (obj) obj->SetActive(cashEdition);
    // A new player has no id until the login answers, and that answer fetches the player data itself: a
    // request with id 0 would only be refused.
    if (Quillnet::QnDataManager::Instance()->data.playerId != 0)
        Quillnet::QnHttpRequest::RequestPlayerData();
    else
        TarnFramework::Debugger::Log("player data: no player id yet, the login's reply fetches it");
    // Shows the balance held at this moment, so the label is filled before the reply;
    // WaitPlayerData draws it again once the data is in.
    RefreshCash();
    StartCoroutine(WaitPlayerData());
}

engine::Routine GameUIManager::WaitPlayerData() {
    // The flag is static and not cleared here, so if player data already came before this screen
    // started, the condition holds from the outset.
    engine::WaitUntil arrived{[] { return UserGameDataManager::isGetPlayerData; }};
    co_await std::move(arrived);
    RefreshCash();
}

void GameUIManager::Update() {
    _refreshTime += engine::Time::deltaTime();
    // _refreshTime starts at the full interval, so the first Update refreshes the item display at
    // once; later refreshes come about once a second.
    if (_refreshTime >= kItemDisplayInterval) {
        _refreshTime = 0;
        RefreshItem();
    }
}

void GameUIManager::Inits() {
    const GameSaveData& save = Save();
    // Count-ups and the badge's flight of the last game must not write over the new one.
    for (engine::RoutineHandle* h : {&_curCount, &_topCount, &_badgeRoutine}) {
        StopCoroutine(*h);
        *h = {};
    }
    // Both labels are written directly, without a count-up, since nothing has been scored yet in
    // this session of the game.
    if (topScore) topScore->text = std::to_string(Users().data.bestScore);
    if (curScore) curScore->text = std::to_string(save.curScore);
    isShowTopScoreAnim = save.isShowTopScoreAnim;
    isShowWeeklyTopScoreAnim = save.isShowWeeklyTopScoreAnim;
    if (refreshTopNew) {
        refreshTopNew->gameObject()->SetActive(isShowTopScoreAnim);
        // The saved flag says the record already fell in this game, so the badge goes straight to
        // its resting place without banner or flight.
        if (isShowTopScoreAnim) PlaceBadgeAtRest();
    }
    if (startAnim) {
        startAnim->gameObject()->SetActive(true);
        startAnim->SetAnimation(0, "animation", false);
    }
    RefreshItem();
    RefreshScoreEffect();
}

// ---- scores ----

std::string GameUIManager::CashText(int fen) {
    return YuanFixed2(fen);
}

// The number shown depends on the clock and not on how many steps have run, so a slow frame skips
// values without lengthening the count. The interval only sets how often the label is rewritten.
engine::Routine GameUIManager::NumAdd(engine::Ref<engine::Text> txt, int startValue, int targetValue,
                                      float maxDuration, float interval) {
    CountUp count(startValue, targetValue, maxDuration, engine::Time::time());
    while (true) {
        const int shown = count.Step(engine::Time::time());
        // The label is tested on every step because it may be destroyed while the routine waits.
        if (txt) SetNumberText(txt->text, shown);
        if (count.done()) co_return;
        co_await engine::WaitSeconds{interval};
    }
}

void GameUIManager::CountLabel(engine::Ref<engine::Text> label, int from, int to,
                               engine::RoutineHandle& running) {
    if (!label) return;
    // A new count replaces the one still running, so the label always ends on the newest value.
    StopCoroutine(running);
    running = StartCoroutine(NumAdd(label, from, to, kScoreCountSeconds, kScoreCountStep));
}

void GameUIManager::PopScore() {
    if (!curScore) return;
    engine::Transform* t = curScore->transform();
    // One sequence, kept and replayed: a pop on every scoring move costs no allocation.
    if (!_scorePop || !_scorePop->IsActive()) return MakeScorePop(t);
    // A pop may be interrupted at, say, scale 1.3 by the next move; the replay has to begin from
    // normal size.
    t->SetLocalScale(1);
    _scorePop->Restart();
}

void GameUIManager::MakeScorePop(engine::Transform* t) {
    auto linear = [](std::shared_ptr<engine::Tween> tween) {
        tween->SetEase(engine::Ease::Linear);
        return tween;
    };
    auto seq = engine::Tween::Sequence();
    seq->Append(linear(engine::Tween::Scale(t, kScorePopScale, kScorePopHalf)));
    seq->Append(linear(engine::Tween::Scale(t, 1.0f, kScorePopHalf)));
    // Auto-kill is off so the finished sequence stays active; PopScore relies on that to restart
    // it instead of building another.
    seq->SetEase(engine::Ease::Linear).SetUpdate(true).SetAutoKill(false).SetTarget(t);
    _scorePop = seq;
}

// `score` is the total after the move and `addScore` the gain within it: 120 with a gain of 20
// counts from 100 to 120.
void GameUIManager::SetCurScore(int score, int addScore) {
    PopScore();
    CountLabel(curScore, score - addScore, score, _curCount);
    PassRecords(score, addScore);
}

// Compares with the stored bests but does not update them, so the best label keeps counting on
// every later move of a record run. Once the new-best banner has played, both flags are set and
// the weekly check below stays silent too.
void GameUIManager::PassRecords(int score, int addScore) {
    const UserGameData& user = Users().data;
    if (user.bestScore < score) {
        // From the best shown so far: a count from below it would first show a drop.
        CountLabel(topScore, std::max(user.bestScore, score - addScore), score, _topCount);
        if (!isShowTopScoreAnim) {
            if (user.bestScore != 0) {
                TarnFramework::AudioManager::Instance()->PlaySound("kRefreshTopScore");
                ShowNewBestBanner();
            } else {
                // The first points ever: a record without a fanfare.
                isShowTopScoreAnim = isShowWeeklyTopScoreAnim = true;
                CopyBannerFlags();
                _badgeRoutine = StartCoroutine(TopNewRoutine());
            }
            return;
        }
    }
    // A weekly best of 0 means there is nothing to beat yet, so no banner is shown.
    if (user.weeklyBest < score && !isShowWeeklyTopScoreAnim && user.weeklyBest != 0) {
        TarnFramework::AudioManager::Instance()->PlaySound("kRefreshTopScore");
        ShowWeeklyBanner();
    }
}

void GameUIManager::CopyBannerFlags() {
    Save().isShowTopScoreAnim = isShowTopScoreAnim;
    Save().isShowWeeklyTopScoreAnim = isShowWeeklyTopScoreAnim;
}

// Returns null without a template or a HUD; callers must test the result.
engine::GameObject* GameUIManager::MakeBanner(const engine::TemplateRef& t) {
    if (!t || !hudRoot) return nullptr;
    engine::GameObject* banner = t->Instantiate(hudRoot->transform());
    banner->transform()->SetLocalPosition(kBannerPosition);
    banner->transform()->SetLocalScale(1);
    return banner;
}

void GameUIManager::ShowNewBestBanner() {
    if (!refreshTopAnim) {
        refreshTopAnim = MakeBanner(refreshTopAnimTemplate);
        // The handler is attached only when the banner is created. Attaching it on each showing
        // would start the badge routine several times per completion.
        if (auto* anim = refreshTopAnim ? refreshTopAnim->GetComponent<engine::SkeletonAnimation>() : nullptr)
            anim->complete.Add(
                [this](const std::string&) {
                    StopCoroutine(_badgeRoutine);
                    _badgeRoutine = StartCoroutine(TopNewRoutine());
                },
                this);
    }
    if (engine::GameObject* banner = refreshTopAnim.get()) {
        banner->SetActive(true);
        banner->transform()->SetAsLastSibling();
        if (auto* anim = banner->GetComponent<engine::SkeletonAnimation>())
            anim->SetAnimation(0, "animation", false);
    }
    isShowTopScoreAnim = isShowWeeklyTopScoreAnim = true;
    CopyBannerFlags();
}

void GameUIManager::ShowWeeklyBanner() {
    if (!refreshWeeklyTopAnim) refreshWeeklyTopAnim = MakeBanner(refreshWeeklyTopAnimTemplate);
    if (engine::GameObject* banner = refreshWeeklyTopAnim.get()) {
        banner->SetActive(true);
        banner->transform()->SetAsLastSibling();
        if (auto* anim = banner->GetComponent<engine::SkeletonAnimation>())
            anim->SetAnimation(0, "animation", false);
    }
    // Only the weekly flag is set, so the new-best banner can still play later in the same game.
    isShowWeeklyTopScoreAnim = true;
    Save().isShowWeeklyTopScoreAnim = true;
}

float GameUIManager::CanvasScale() const {
    const engine::UiCanvas* canvas = hudRoot ? hudRoot->rootCanvas() : nullptr;
    return canvas ? canvas->scaleFactor() : 1.0f;
}

void GameUIManager::PlaceBadgeAtRest() {
    engine::Transform* badge = refreshTopNew ? refreshTopNew->transform() : nullptr;
    engine::Transform* group = topScore ? topScore->transform()->parent() : nullptr;
    if (!badge || !group) return;
    badge->SetParent(group);
    const engine::Vec2 offset = kBadgeRestOffset * kCanvasUnitsPerWorldUnit;
    // A local position under the group, so the canvas scale is not applied: -0.7 and -0.2 become
    // -70 and -20.
    badge->SetLocalPosition({offset.x, offset.y, 0});
    badge->SetLocalScale(1);
    refreshTopNew->SetAnimation(0, "animation", true);
}

engine::Routine GameUIManager::TopNewRoutine() {
    if (!refreshTopNew || !hudRoot) co_return;
    engine::Transform* badge = refreshTopNew->transform();
    // A flight still under way would go on moving the badge; Kill finds it because the move below
    // is given the badge as its target.
    engine::Tween::Kill(badge);
    badge->SetParent(hudRoot->transform());
    badge->SetLocalPosition(kBannerPosition);
    badge->SetLocalScale(1);
    refreshTopNew->gameObject()->SetActive(true);
    refreshTopNew->SetAnimation(0, "start", false);
    co_await engine::WaitSeconds{kBadgeHold};
    // The scene may have changed during the hold, so the references are tested again before use.
    if (!refreshTopNew || !topScore || !topScore->transform()->parent()) co_return;
    engine::Transform* group = topScore->transform()->parent();
    // The flight ends at a world position, so here the canvas scale counts: at scale 0.5 the
    // offset is -35 and -10, the same spot PlaceBadgeAtRest reaches in local units.
    const engine::Vec2 offset = kBadgeRestOffset * (kCanvasUnitsPerWorldUnit * CanvasScale());
    const engine::Vec3 to = group->position() + engine::Vec3{offset.x, offset.y, 0};
    engine::Ref<engine::SkeletonAnimation> anim = refreshTopNew;
    // On landing, the badge is reparented to the score's group, so it follows the group from then
    // on and switches to its looping animation.
    engine::Tween::Move(badge, to, kBadgeFlight)->SetTarget(badge).OnComplete([this, anim] {
        if (anim) PlaceBadgeAtRest();
    });
}

// ---- balance, settings, uploads ----

void GameUIManager::RefreshCash() {
    // The balance is held in fen: 1250 is shown as 12.50.
    if (txtCash) txtCash->text = CashText(Quillnet::QnDataManager::Instance()->data.totalCash);
}

void GameUIManager::GetCash() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    if (!Users().IsFinishTutorial()) {
        ScreenPlatform::Tip(kTutorialFirst);
        return;
    }
    // Nothing opens while the withdrawal screen has no template.
    TarnFramework::PopupManager::Instance()->Show<RedPacketBorderUI>();
}

void GameUIManager::OnSetting() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    if (!Users().IsFinishTutorial()) {
        ScreenPlatform::Tip(kTutorialFirst);
        return;
    }
    TarnFramework::PopupManager::Instance()->Show<SettingBorderUI>();
}

void GameUIManager::DelayUpload() {
    Quillnet::QnHttpRequest::RequestUploadData("totalcash",
                                               Quillnet::QnDataManager::Instance()->data.totalCash, false);
}

void GameUIManager::ForceFail() {
    // Does nothing when no game manager exists.
    if (GameDataManager* game = GameDataManager::inst.get()) game->CheckOver(false, false);
}

}  // namespace Game
