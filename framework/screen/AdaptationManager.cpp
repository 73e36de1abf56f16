/*
 * Measures the screen's width-to-height ratio and refits cameras and canvas scalers when it
 * changes. AdaptationManager stores the ratio and raises onScreenResize; each AdaptationBase
 * subscribes in Awake and fits itself once right there, so it need not wait for the next event.
 * SafeArea takes no part in this and reads the screen once, in its own Awake.
 */
#include "framework/screen/AdaptationManager.h"

#include "engine/scene/Camera.h"
#include "engine/ui/RectTransform.h"

namespace TarnFramework {
namespace {
float ScreenRatio() {
    const engine::Vec2 s = engine::Engine::Current().screenSize();
    // Falls back to the 720 by 1280 shape when the screen reports no height.
    return s.y > 0 ? s.x / s.y : 0.5625f;
}
}  // namespace

void AdaptationManager::OnCreate() {
    defaultRatio = static_cast<float>(defaultWidth) / static_cast<float>(defaultHeight);
    actualRatio = ScreenRatio();
    wideMode = false;
    _tempSize = engine::Engine::Current().screenSize();
}

void AdaptationManager::OnEnable() {
    if (resizeType == ResizeType::OnActivate) RefreshData();
}

void AdaptationManager::OnStart() {
    if (resizeType == ResizeType::OnStart) RefreshData();
}

void AdaptationManager::Update() {
    if (resizeType != ResizeType::OnScreenChange) return;
    _tempSize = engine::Engine::Current().screenSize();
    // screenSize starts at zero and OnCreate leaves it so; the first Update on a real screen
    // therefore always refreshes.
    if (_tempSize == screenSize) return;
    screenSize = _tempSize;
    RefreshData();
}

void AdaptationManager::RefreshData() {
    // The ratio must be stored before the event is raised, since the listeners read it from the
    // manager.
    actualRatio = ScreenRatio();
    wideMode = false;
    onScreenResize.Invoke();
}

void AdaptationBase::Awake() {
    // Asks for the manager first, because OnScreenResize below reads its ratios.
    AdaptationManager::Instance();
    AdaptationManager::onScreenResize.Add(this, &AdaptationBase::OnScreenResize);
    OnScreenResize();
}

void AdaptationBase::OnDestroy() {
    AdaptationManager::onScreenResize.Remove(this, &AdaptationBase::OnScreenResize);
}

void AdaptationCamera2D::OnScreenResize() {
    if (!_camera) _camera = GetComponent<engine::Camera>();
    auto* m = AdaptationManager::Instance();
    if (!_camera || !m) return;
    // orthographicSize is half the view's height. On a narrow screen the full width is kept: ratio
    // 0.45 gives 7.2 / 0.45 * 0.5 = 8. Otherwise actualRatio cancels out and the size stays at 7.2
    // / 0.5625 * 0.5 = 6.4, with extra room at the sides.
    if (m->actualRatio < m->defaultRatio)
        _camera->orthographicSize = width / m->actualRatio * 0.5f;
    else
        _camera->orthographicSize = width * (m->actualRatio / m->defaultRatio) / m->actualRatio * 0.5f;
}

void AdaptationCanvas::Awake() {
    _canvasScaler = GetComponent<engine::CanvasScaler>();
    if (auto* scaler = _canvasScaler.get()) {
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        auto* m = AdaptationManager::Instance();
        scaler->referenceResolution = {static_cast<float>(m->defaultWidth),
                                       static_cast<float>(m->defaultHeight)};
        scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
        scaler->matchWidthOrHeight = 0;
    }
    // Comes last because the base calls OnScreenResize, which needs _canvasScaler to be set.
    AdaptationBase::Awake();
}

void AdaptationCanvas::OnScreenResize() {
    auto* m = AdaptationManager::Instance();
    if (!_canvasScaler || !m) return;
    _canvasScaler->matchWidthOrHeight = m->actualRatio > m->defaultRatio ? 1.0f : 0.0f;
}

void SafeArea::Awake() {
    auto* rect = engine::RectTransform::Of(gameObject());
    const engine::Vec2 screen = engine::Engine::Current().screenSize();
    if (!rect || screen.x <= 0 || screen.y <= 0) return;
    const engine::Rect safe = engine::Engine::Current().safeArea();
    // Anchors are fractions of the parent, so pixels are divided by the screen size: on a 1080 by
    // 2400 screen, a safe area from y 60 to 2340 gives 0.025 and 0.975.
    rect->SetAnchors({safe.x / screen.x, safe.y / screen.y},
                     {(safe.x + safe.width) / screen.x, (safe.y + safe.height) / screen.y});
}

}  // namespace TarnFramework
