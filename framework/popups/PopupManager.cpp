/*
 * Builds the popup layer and works on the pooled popups as a group. OnAwake creates a camera and a
 * canvas drawn by it; Show, in the header, parents new popups to that canvas and records them in
 * _dialogPool, which the other methods walk. A closed popup stays in the pool inactive, so being
 * in the pool does not mean being on screen.
 */
#include "framework/popups/PopupManager.h"

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/screen/AdaptationManager.h"

namespace TarnFramework {

void PopupManager::OnAwake() {
    engine::GameObject* camObj = engine::GameObject::Create("Camera", transform());
    auto* cam = camObj->AddComponent<engine::Camera>();
    // Clears depth but not colour, so the popups are drawn over what earlier cameras left on the
    // screen.
    cam->clearDepthOnly = true;
    // Half the view's height, 12.8 units in all. AdaptationCamera2D, added below, replaces it with
    // a value fitted to the screen.
    cam->orthographicSize = 6.4f;
    cam->depth = 10;
    cam->farClipPlane = 10;
    cam->cullingMask = cullingLayer;
    camObj->AddComponent<AdaptationCamera2D>();
    uiCamera = cam;

    engine::RectTransform* canvasRect = engine::RectTransform::Create("Canvas", transform());
    engine::GameObject* canvasObj = canvasRect->gameObject();
    // Must be a layer in the camera's cullingMask; the default cullingLayer is the single bit for
    // kPopupLayer.
    canvasObj->SetLayer(kPopupLayer);
    auto* canvas = canvasObj->AddComponent<engine::UiCanvas>();
    canvas->renderMode = engine::UiCanvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    // Has to stay below the camera's farClipPlane of 10, or the canvas would be clipped away.
    canvas->planeDistance = 5;
    canvas->sortingOrder = 6;
    auto* scaler = canvasObj->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {720, 1280};
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    dialogCanvas = canvas;
}

bool PopupManager::IsShowing() const {
    for (auto& [name, popup] : _dialogPool)
        if (popup && popup->gameObject()->activeInHierarchy()) return true;
    return false;
}

void PopupManager::HideAllDialog() {
    // Switches the objects off directly, so no closing animation plays and OnClose, with its
    // closeListener, is not called; CloseDialog goes through Close instead.
    for (auto& [name, popup] : _dialogPool)
        if (popup) popup->gameObject()->SetActive(false);
}

void PopupManager::CloseDialog(const std::string& dialogName) {
    // Compares the game object's name, not the pool key that ActivePopupNames returns.
    for (auto& [name, popup] : _dialogPool)
        if (popup && popup->gameObject()->activeInHierarchy() && popup->gameObject()->name() == dialogName)
            popup->Close();
}

bool PopupManager::WorldPointToWorldPointInRectangle(engine::Vec3 worldPoint, engine::Transform* rt,
                                                     engine::Vec3& worldPointInRt) const {
    if (!uiCamera || !rt) return false;
    // Goes through screen space: the point is projected to the screen, then cast back onto the
    // rectangle's plane with the same camera.
    const engine::Vec3 screen = uiCamera->WorldToScreenPoint(worldPoint);
    auto* rect = engine::RectTransform::Of(rt->gameObject());
    if (!rect) return false;
    return engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(rect, screen.xy(), uiCamera.get(),
                                                                            worldPointInRt);
}

std::vector<std::string> PopupManager::ActivePopupNames() const {
    std::vector<std::string> out;
    for (auto& [name, popup] : _dialogPool)
        if (popup && popup->gameObject()->activeInHierarchy()) out.push_back(name);
    return out;
}

}  // namespace TarnFramework
