#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/ui/UiCanvas.h"
#include "framework/assets/ResManager.h"
#include "framework/core/SceneSingleton.h"
#include "framework/popups/PopupBase.h"

namespace TarnFramework {

// Owns the popup layer (its own camera and canvas) and one pooled popup per popup class.
class PopupManager : public SceneSingleton<PopupManager> {
  public:
    static constexpr int kPopupLayer = 10;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::UiCanvas> dialogCanvas;
    int cullingLayer = 1 << kPopupLayer;

    template <class T>
    T* Show() {
        const std::string& name = engine::TypeNameString<T>();
        auto it = _dialogPool.find(name);
        if (it != _dialogPool.end() && it->second) {
            it->second->gameObject()->SetActive(true);
            it->second->transform()->SetAsLastSibling();
            return dynamic_cast<T*>(it->second.get());
        }
        T* popup = ResManager::Instance()->CreateEntity<T>(
            name, dialogCanvas ? dialogCanvas->transform() : transform());
        if (popup) _dialogPool[name] = popup;
        return popup;
    }
    bool IsShowing() const;
    void HideAllDialog();
    void CloseDialog(const std::string& dialogName);
    // Projects a world point through the popup camera onto the plane of a rectangle.
    bool WorldPointToWorldPointInRectangle(engine::Vec3 worldPoint, engine::Transform* rt,
                                           engine::Vec3& worldPointInRt) const;
    std::vector<std::string> ActivePopupNames() const;

  protected:
    void OnAwake() override;

  private:
    std::map<std::string, engine::Ref<PopupBase>> _dialogPool;
};

}  // namespace TarnFramework
