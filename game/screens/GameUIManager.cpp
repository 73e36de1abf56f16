#include "game/screens/GameUIManager.h"

#include <algorithm>

#include "engine/scene/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiCanvas.h"
#include "framework/assets/PoolManager.h"
#include "game/board/CrushEffects.h"
#include "game/board/GameField.h"
#include "game/board/GameSaveDataManager.h"
#include "game/data/UserGameDataManager.h"

namespace Game {

// HUD effects come from the pool when their template is pooled (they appear on every clearing move).
engine::GameObject* GameUIManager::Spawn(const engine::TemplateRef& t) {
    if (!t || !hudRoot) return nullptr;
    if (auto* pooled = t->Prototype()->GetComponent<TarnFramework::PoolObject>())
        return TarnFramework::PoolManager::Instance()->CreateObject(pooled, true, hudRoot->transform(), "");
    return t->Instantiate(hudRoot->transform());
}

void GameUIManager::Despawn(engine::GameObject* obj) {
    if (!obj) return;
    if (obj->GetComponent<TarnFramework::PoolObject>())
        TarnFramework::PoolMgrExternal::Recycle(obj);
    else
        engine::GameObject::Destroy(obj);
}

void GameUIManager::Inits() {
    SetCurScore(GameSaveDataManager::Instance()->data.curScore, 0);
}

void GameUIManager::SetCurScore(int curScoreValue, int addScore) {
    shownScore = curScoreValue;
    lastAdd = addScore;
    if (curScore) curScore->text = std::to_string(curScoreValue);
    if (topScore)
        topScore->text =
            std::to_string(std::max(curScoreValue, UserGameDataManager::Instance()->data.bestScore));
}

float GameUIManager::HudUnitsPerWorldUnit() const {
    engine::Camera* cam = engine::Camera::main();
    const engine::RectTransform* root = hudRoot.get();
    const engine::UiCanvas* canvas = root ? root->rootCanvas() : nullptr;
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    return cam ? cam->PixelsPerUnit() / std::max(1e-3f, scale) : 100.0f;
}

engine::Vec3 GameUIManager::HudPoint(engine::Vec3 world) const {
    engine::Camera* cam = engine::Camera::main();
    const engine::Vec3 screen = cam ? cam->WorldToScreenPoint(world) : world;
    return {screen.x, screen.y, 0};  // a root canvas's world space is screen pixels
}

void GameUIManager::ComboCrush(BlockColorType color) {
    GameField* field = GameField::inst.get();
    if (!field) return;
    const BlockCrush& crush = field->GetBlockCrush();
    const int combo = GameSaveDataManager::Instance()->data.continueCrush;
    const engine::Vec3 put = field->putPos;
    const engine::Vec3 at{std::clamp(put.x, -1.8f, 1.8f), put.y + 1, put.z};
    if (crush.crushCount < 1) return;
    if (combo > 0 && crushCombo && hudRoot) {
        engine::GameObject* obj = Spawn(crushCombo);
        obj->transform()->SetLocalScale(1);
        if (engine::Transform* child = obj->transform()->Find("combo")) {
            // A reused marker's last sequence ended long before it was recycled.
            child->SetLocalPosition({0, 0, 0});
            child->SetLocalScale(1);
        }
        obj->transform()->SetPosition(HudPoint(at));
        if (auto* marker = obj->GetComponent<CrushCombo>()) marker->Show(combo, crush.score);
        StartCoroutine(ComboRoutine(obj, crush.score, color));
        return;
    }
    ShowCrushScore(crush.score, at, color);
}

engine::Routine GameUIManager::ComboRoutine(engine::Ref<engine::GameObject> combo, int score,
                                            BlockColorType color) {
    engine::Transform* child = combo ? combo->transform()->Find("combo") : nullptr;
    if (child) {
        const float unit = HudUnitsPerWorldUnit();
        const engine::Vec3 p = child->localPosition();
        auto seq = engine::Tween::Sequence();
        seq->Append(engine::Tween::LocalMove(child, p + engine::Vec3{unit, 0, 0}, 0.15f));
        seq->Join(engine::Tween::Scale(child, 1.5f, 0.15f));
        seq->Append(engine::Tween::LocalMove(child, p, 0.15f));
        seq->Join(engine::Tween::Scale(child, 1.0f, 0.15f));
        seq->SetTarget(child);
    }
    co_await engine::WaitSeconds{0.15f + 0.15f + 1.1f};
    if (!combo) co_return;
    // The points rise from where the marker was, in board space.
    engine::Camera* cam = engine::Camera::main();
    const engine::Vec3 screen = (child ? child : combo->transform())->position();
    const engine::Vec3 world = cam ? cam->ScreenToWorldPoint(screen) : screen;
    ShowCrushScore(score, {world.x, world.y, 0}, color);
    Despawn(combo.get());
}

void GameUIManager::ShowCrushScore(int num, engine::Vec3 pos, BlockColorType color) {
    engine::GameObject* obj = Spawn(crushScore);
    if (!obj) return;
    obj->transform()->SetLocalPosition({0, 0, 0});
    obj->transform()->SetLocalScale(1);
    obj->transform()->SetPosition(HudPoint(pos));
    auto* points = obj->GetComponent<CrushScore>();
    if (points) {
        points->CloseComments();  // a reused copy may still show its last praise
        points->Show(num, color);
    }
    auto seq = engine::Tween::Sequence();
    seq->Append(engine::Tween::Scale(obj->transform(), 1.5f, 0.133f));
    seq->Append(engine::Tween::Scale(obj->transform(), 1.0f, 0.133f));
    seq->Append(engine::Tween::Scale(obj->transform(), 1.0f, 0.75f));
    seq->SetTarget(obj->transform());
    StartCoroutine(FadeAndDestroy(obj, points ? points->score : nullptr));
}

engine::Routine GameUIManager::FadeAndDestroy(engine::Ref<engine::GameObject> obj,
                                              engine::Ref<engine::Text> label) {
    co_await engine::WaitSeconds{0.133f + 0.133f + 0.75f};
    while (label && label->color.a > 0.1f) {
        label->color.a -= 0.1f;
        co_await engine::WaitSeconds{0.05f};
    }
    if (obj) Despawn(obj.get());
}

}  // namespace Game
