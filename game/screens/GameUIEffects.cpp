// The HUD's effects: the combo marker and floating points of a clear, the combo glow, the end-of-game tip.
#include <algorithm>

#include "engine/scene/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/UiCanvas.h"
#include "framework/assets/PoolManager.h"
#include "game/board/CrushEffects.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/screens/GameUIManager.h"
#include "game/screens/UIPublicManager.h"

namespace Game {
namespace {
// The combo marker and the points appear a unit above the put piece, kept off the screen's sides.
constexpr float kMarkerReach = 1.8f;
// Lengths here are in board units and times in seconds, except kFadeAmount, which is the alpha
// taken off per step.
constexpr float kMarkerRise = 1;
constexpr float kMarkerSwing = 0.15f;
constexpr float kMarkerHold = 1.1f;
constexpr float kPointsPop = 0.133f;
constexpr float kPointsHold = 0.75f;
constexpr float kFadeStep = 0.05f;
constexpr float kFadeAmount = 0.1f;
constexpr float kTipSeconds = 2;
constexpr float kComboBurstLead = 0.01f;
}  // namespace

// HUD effects come from the pool when their template is pooled (they appear on every clearing move).
engine::GameObject* GameUIManager::Spawn(const engine::TemplateRef& t) {
    // Null when the template or the HUD root is missing, so a caller either checks both beforehand
    // or tests the result.
    if (!t || !hudRoot) return nullptr;
    if (auto* pooled = t->Prototype()->GetComponent<TarnFramework::PoolObject>())
        return TarnFramework::PoolManager::Instance()->CreateObject(pooled, true, hudRoot->transform(), "");
    return t->Instantiate(hudRoot->transform());
}

// Makes the same PoolObject test on the copy that Spawn makes on the prototype, so a pooled copy
// goes back to its pool and a plain one is destroyed.
void GameUIManager::Despawn(engine::GameObject* obj) {
    if (!obj) return;
    if (obj->GetComponent<TarnFramework::PoolObject>())
        TarnFramework::PoolMgrExternal::Recycle(obj);
    else
        engine::GameObject::Destroy(obj);
}

float GameUIManager::HudUnitsPerWorldUnit() const {
    engine::Camera* cam = engine::Camera::main();
    // Pixels per world unit divided by pixels per canvas unit: 150 pixels at a canvas scale of 1.5
    // give 100 HUD units. The lower bound keeps a scale of zero from dividing by zero.
    return cam ? cam->PixelsPerUnit() / std::max(1e-3f, CanvasScale()) : 100.0f;
}

engine::Vec3 GameUIManager::HudPoint(engine::Vec3 world) const {
    engine::Camera* cam = engine::Camera::main();
    const engine::Vec3 screen = cam ? cam->WorldToScreenPoint(world) : world;
    return {screen.x, screen.y, 0};  // a root canvas's world space is screen pixels
}

void GameUIManager::ShowUIAfterCrush(BlockColorType color) {
    ComboCrush(color);
    RefreshScoreEffect();
}

// Chooses how the points of a clear appear: during a combo the marker comes first and ComboRoutine
// shows the points when it ends, otherwise they show at once.
void GameUIManager::ComboCrush(BlockColorType color) {
    GameField* field = GameField::inst.get();
    if (!field) return;
    const BlockCrush& crush = field->GetBlockCrush();
    if (crush.crushCount < 1) return;
    const int combo = GameSaveDataManager::Instance()->data.continueCrush;
    const engine::Vec3 put = field->putPos;
    // Only x is limited: a piece put at (2.5, 1) gets its marker at (1.8, 2).
    const engine::Vec3 at{std::clamp(put.x, -kMarkerReach, kMarkerReach), put.y + kMarkerRise, put.z};
    if (combo > 0 && crushCombo && hudRoot) {
        engine::GameObject* obj = Spawn(crushCombo);
        obj->transform()->SetLocalScale(1);
        obj->transform()->SetPosition(HudPoint(at));
        if (auto* marker = obj->GetComponent<CrushCombo>()) marker->Show(combo, crush.score);
        // The routine takes over the marker and despawns it once its time is up.
        StartCoroutine(ComboRoutine(obj, crush.score, color));
        return;
    }
    UIPublicManager::ShowScoreOrSkip(crush.score, color, at);
}

engine::Routine GameUIManager::ComboRoutine(engine::Ref<engine::GameObject> combo, int score,
                                            BlockColorType color) {
    static const std::string kMarkerChild = "combo";
    engine::Transform* child = combo ? combo->transform()->Find(kMarkerChild) : nullptr;
    if (child) {
        const float unit = HudUnitsPerWorldUnit();
        const engine::Vec3 p = child->localPosition();
        auto seq = engine::Tween::Sequence();
        seq->Append(engine::Tween::LocalMoveScale(child, p + engine::Vec3{unit, 0, 0}, 1.5f, kMarkerSwing));
        seq->Append(engine::Tween::LocalMoveScale(child, p, 1.0f, kMarkerSwing));
        // Held at 1 over the marker's own pop, which would otherwise show through. A move-and-scale that
        // stays at p scales exactly as a scale tween does, and builds the same kind as the swing.
        seq->Append(engine::Tween::LocalMoveScale(child, p, 1.0f, kMarkerHold));
        seq->SetTarget(child);
    }
    co_await engine::WaitSeconds{kMarkerSwing * 2 + kMarkerHold};
    if (!combo) co_return;
    // The points rise from where the marker was, in board space.
    engine::Camera* cam = engine::Camera::main();
    const engine::Vec3 screen = combo->transform()->position();
    const engine::Vec3 world = cam ? cam->ScreenToWorldPoint(screen) : screen;
    UIPublicManager::ShowScoreOrSkip(score, color, {world.x, world.y, 0});
    Despawn(combo.get());
}

// Pops the points up at a board position, holds them, then hands the label to SetTextAlphaDown,
// which also gives the object back.
void GameUIManager::ShowCrushScore(int num, engine::Vec3 pos, BlockColorType color) {
    engine::GameObject* obj = Spawn(crushScore);
    if (!obj) return;
    obj->transform()->SetLocalPosition({0, 0, 0});
    obj->transform()->SetLocalScale(1);
    // Set last, as it overrides the local position zeroed above.
    obj->transform()->SetPosition(HudPoint(pos));
    auto* points = obj->GetComponent<CrushScore>();
    if (points) {
        points->CloseComments();  // a reused copy may still show its last praise
        points->Show(num, color);
    }
    auto seq = engine::Tween::Sequence();
    seq->Append(engine::Tween::Scale(obj->transform(), 1.5f, kPointsPop));
    seq->Append(engine::Tween::Scale(obj->transform(), 1.0f, kPointsPop));
    // A pause of 0.75 s written as a scale from 1 to 1; the fade starts after it.
    seq->Append(engine::Tween::Scale(obj->transform(), 1.0f, kPointsHold));
    engine::Ref<engine::Text> label = points ? points->score.get() : nullptr;
    // The label alone is captured (it fits the callback's own storage): the fade belongs to the HUD of the
    // day.
    seq->AppendCallback([label] {
        if (label && inst) inst->StartCoroutine(inst->SetTextAlphaDown(label));
    });
    seq->SetTarget(obj->transform());
}

engine::Routine GameUIManager::SetTextAlphaDown(engine::Ref<engine::Text> text) {
    // From full alpha this takes about nine steps, a little under half a second. Stopping at 0.1
    // keeps the subtraction from going below zero.
    while (text && text->color.a > kFadeAmount) {
        text->color.a -= kFadeAmount;
        co_await engine::WaitSeconds{kFadeStep};
    }
    if (!text) co_return;
    // The points' root carries the label; a label of its own is destroyed alone.
    engine::GameObject* obj = text->gameObject();
    // Despawning just the label would leave the rest of the points object behind in the HUD.
    if (auto* points = text->gameObject()->GetComponentInParent<CrushScore>()) obj = points->gameObject();
    Despawn(obj);
}

void GameUIManager::RefreshScoreEffect() {
    static const std::string kIdle = "idle", kBurst = "combo";
    const int combo = GameSaveDataManager::Instance()->data.continueCrush;
    if (combo <= 0) {
        if (sgComboIdle) sgComboIdle->gameObject()->SetActive(false);
        return;
    }
    if (sgComboIdle) {
        sgComboIdle->gameObject()->SetActive(true);
        if (sgComboIdle->current() != kIdle) sgComboIdle->SetAnimation(0, kIdle, true);
    }
    GameField* field = GameField::inst.get();
    if (field && field->GetBlockCrush().crushCount >= 1 && sgComboEffect) {
        sgComboEffect->gameObject()->SetActive(true);
        sgComboEffect->SetAnimation(0, kBurst, false, kComboBurstLead);
    }
}

// Restarts each tip's animation before hiding it, for use when a tip is cut short.
void GameUIManager::ResetTips() {
    if (!eliminateTrans) return;
    for (engine::Transform* child : eliminateTrans->transform()->children()) {
        if (auto* anim = child->gameObject()->GetComponent<engine::SkeletonAnimation>())
            anim->SetAnimation(0, "animation", false);
        child->gameObject()->SetActive(false);
    }
}

void GameUIManager::SetShowTips(GameShowTipsType tipsType) {
    // Other tip types end here and leave a tip already on screen alone.
    if (tipsType != GameShowTipsType::Over || !eliminateTrans) return;
    // The old hide routine must stop first: with a second call after 1.5 s it would hide the new
    // tip only 0.5 s later.
    if (_tipRoutine && engine::Engine::Current().IsRoutineRunning(_tipRoutine)) {
        StopCoroutine(_tipRoutine);
        ResetTips();
    }
    _tipRoutine = {};
    engine::Transform* tips = eliminateTrans->transform();
    // The tip is found by its place among the children, so the container needs at least five and
    // their order matters.
    if (tips->childCount() <= kOverTipIndex) return;
    engine::GameObject* tip = tips->GetChild(kOverTipIndex)->gameObject();
    tip->SetActive(true);
    if (auto* anim = tip->GetComponent<engine::SkeletonAnimation>())
        anim->SetAnimation(0, "animation", false);
    _tipRoutine = StartCoroutine(HideTipsAfter(kTipSeconds));
}

// Hides every child of the container, not only the tip that started it. The container is tested
// again because it may be gone after the wait.
engine::Routine GameUIManager::HideTipsAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (!eliminateTrans) co_return;
    for (engine::Transform* child : eliminateTrans->transform()->children())
        child->gameObject()->SetActive(false);
}

}  // namespace Game
