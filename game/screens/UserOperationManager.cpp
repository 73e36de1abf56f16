/*
 * Watches the pointer in Update and plays a ripple on the popups' dialog canvas where a press
 * lands. Create supplies the object that carries the manager, and OnAwake keeps it through scene
 * loads. The ripple is fetched from the pool on the first press that finds a canvas, then moved
 * and replayed.
 */
#include "game/screens/UserOperationManager.h"

#include "engine/scene/Input.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/assets/PoolManager.h"
#include "framework/popups/PopupManager.h"

namespace Game {

UserOperationManager* UserOperationManager::Create() {
    if (UserOperationManager* existing = Instance()) return existing;
    return engine::GameObject::Create("UserOperationManager")->AddComponent<UserOperationManager>();
}

void UserOperationManager::OnAwake() {
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void UserOperationManager::Update() {
    const engine::Input& input = engine::Engine::Current().input();
    if (input.pointerDown()) ShowRipple(input.pointerDownPosition());
}

void UserOperationManager::ShowRipple(engine::Vec2 screen) {
    auto* popups = TarnFramework::PopupManager::Instance();
    engine::UiCanvas* canvas = popups ? popups->dialogCanvas.get() : nullptr;
    if (!canvas) return;
    engine::Transform* layer = canvas->transform();
    if (!_touchAnim) {
        engine::GameObject* ripple =
            TarnFramework::PoolManager::Instance()->CreateObject(kRippleName, true, layer, "");
        if (!ripple) return;
        _touchAnim = ripple->GetComponent<engine::SkeletonAnimation>();
        if (!_touchAnim) return;
    }
    engine::Transform* t = _touchAnim->transform();
    // The canvas is read anew on each press, so the ripple is moved to the current one; as last
    // sibling it draws over the canvas's other children.
    t->SetParent(layer);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale(1);
    t->SetAsLastSibling();
    _touchAnim->gameObject()->SetActive(true);
    // If the conversion fails, the ripple stays at the canvas origin set above.
    engine::Vec2 local{};
    if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas->rectTransform(), screen,
                                                                         popups->uiCamera.get(), local))
        t->SetLocalPosition({local.x, local.y, 0});
    // Cleared first so that a press during a running ripple starts the animation afresh.
    _touchAnim->ClearTrack(0);
    _touchAnim->SetAnimation(0, "animation", false);
}

}  // namespace Game
