// The refresh-pieces button: its order of checks, the video that buys items, the item display and its hint.
#include "engine/tween/Sequence.h"
#include "framework/audio/AudioManager.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/data/GameConfigManager.h"
#include "game/data/UserGameDataManager.h"
#include "game/flow/GameDataManager.h"
#include "game/screens/GameUIManager.h"
#include "game/screens/ScreenPlatform.h"

namespace Game {
namespace {
// Where the bought items appear, in HUD units from its centre, and how they fly to the button.
constexpr engine::Vec3 kItemIconStart{0, -170, 0};
}  // namespace

// The checks run from the general to the particular: tutorial, running game, stock, limit per
// game. Each returns before anything is spent, so the counters change only once all have passed.
void GameUIManager::RefreshBlock() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    UserGameDataManager& users = *UserGameDataManager::Instance();
    if (!users.IsFinishTutorial()) {
        ScreenPlatform::Tip(kTutorialFirst);
        return;
    }
    // Between the jam and the end screens the game is decided: an item spent then would be lost.
    if (GameDataManager::gameProcess() != GameProcess::Gameing) return;
    if (users.RefreshItemCount() <= 0) {
        // The video ends later, and by then this HUD may be gone; the reference lets the callback
        // find out.
        engine::Ref<GameUIManager> self(this);
        ScreenPlatform::ShowVideo("RefreshBlock", [self] {
            if (self) self->OnRefreshVideoWatched();
        });
        return;
    }
    GameSaveData& save = GameSaveDataManager::Instance()->data;
    // Counts uses within this game, apart from the stock: with a maximum of 3, uses at counts 0, 1
    // and 2 pass and the fourth press gets the tip.
    if (save.refreshItem >= GameConfigManager::Instance()->data.itemUseMax) {
        ScreenPlatform::Tip(kRefreshLimitReached);
        return;
    }
    CloseRefreshHint();
    // Two counters move together: uses in the saved game go up, the player's stock goes down.
    save.refreshItem += 1;
    users.SetRefreshItemCount(users.RefreshItemCount() - 1);
    users.Save();
    if (GameField* field = GameField::inst.get()) field->RefreshBlock(false);
    // After the stock has changed, so the button shows the new number without waiting for the
    // timer in Update.
    RefreshItem();
    if (refreshPar) {
        refreshPar->gameObject()->SetActive(true);
        refreshPar->Play();
    }
}

void GameUIManager::OnRefreshVideoWatched() {
    TarnFramework::AudioManager::Instance()->PlaySound("kGetItem");
    UserGameDataManager& users = *UserGameDataManager::Instance();
    const int bought = GameConfigManager::Instance()->data.adItemNum;
    users.SetRefreshItemCount(users.RefreshItemCount() + bought);
    users.Save();  // paid for with a video: not to be lost with the next crash
    RefreshItem();
    FlyItemIcon(bought);
}

// Decoration only: the items are already credited and saved when it is called, so a missing
// template costs just the animation.
void GameUIManager::FlyItemIcon(int count) {
    if (!refreshIcon || !hudRoot) return;
    engine::GameObject* icon = refreshIcon->Instantiate(hudRoot->transform());
    engine::Transform* t = icon->transform();
    t->SetLocalPosition(kItemIconStart);
    t->SetLocalScale(1);
    if (engine::Transform* label = t->Find("count"))
        if (auto* text = label->gameObject()->GetComponent<engine::Text>())
            text->text = "x" + std::to_string(count);
    // Read once at the start, so the icon does not follow a button that moves. Without a button it
    // shrinks on the spot.
    const engine::Vec3 to = refreshButton ? refreshButton->transform()->position() : t->position();
    engine::Ref<engine::GameObject> flying = icon;
    auto seq = engine::Tween::Sequence();
    seq->Append(engine::Tween::Scale(t, 1.3f, 0.2f));
    seq->Append(engine::Tween::Scale(t, 1.0f, 0.4f));
    // Growing by a hundredth is barely visible and serves as a 0.8 s pause, in which the count can
    // be read.
    seq->Append(engine::Tween::Scale(t, 1.01f, 0.8f));
    seq->Append(engine::Tween::Scale(t, 0.8f, 0.8f));
    // Flies while the icon shrinks, so the whole sequence takes 0.2 + 0.4 + 0.8 + 0.8 = 2.2 s.
    seq->Join(engine::Tween::Move(t, to, 0.8f));
    seq->AppendCallback([flying] {
        if (flying) engine::GameObject::Destroy(flying.get());
    });
    seq->SetTarget(t);
}

void GameUIManager::RefreshItem() {
    const int stock = UserGameDataManager::Instance()->RefreshItemCount();
    if (rotateItem) rotateItem->text = std::to_string(stock);
    // The add mark replaces nothing: the label still reads 0 beside it, and a press then leads to
    // the video.
    if (refreshImgAdd) refreshImgAdd->SetActive(stock == 0);
}

void GameUIManager::RefreshHint() {
    if (!refreshHint) return;
    refreshHint->gameObject()->SetActive(true);
    // Asking again while the hint is playing lets its loop run on instead of restarting it.
    if (refreshHint->current() != "animation") refreshHint->SetAnimation(0, "animation", true);
}

void GameUIManager::CloseRefreshHint() {
    if (refreshHint) refreshHint->gameObject()->SetActive(false);
}

bool GameUIManager::refreshHintShown() const {
    // Reads the hint's own switch, so it can be true while a parent object is hidden.
    return refreshHint && refreshHint->gameObject()->activeSelf();
}

}  // namespace Game
