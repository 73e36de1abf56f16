#pragma once
#include <map>
#include <string>

#include "framework/assets/ResManager.h"
#include "framework/core/SceneSingleton.h"
#include "framework/popups/PopupBase.h"

namespace TarnFramework {

// Owns the popup layer: one pooled popup per popup class, made from its template on first use.
class PopupManager : public SceneSingleton<PopupManager> {
public:
    template <class T>
    T* Show() {
        const std::string& name = engine::TypeNameString<T>();
        auto it = _dialogPool.find(name);
        if (it != _dialogPool.end() && it->second) {
            it->second->gameObject()->SetActive(true);
            it->second->transform()->SetAsLastSibling();
            return dynamic_cast<T*>(it->second.get());
        }
        T* popup = ResManager::Instance()->CreateEntity<T>(name, transform());
        if (popup) _dialogPool[name] = popup;
        return popup;
    }
    bool IsShowing() const;
    void HideAllDialog();
    void CloseDialog(const std::string& dialogName);
    std::vector<std::string> ActivePopupNames() const;

private:
    std::map<std::string, engine::Ref<PopupBase>> _dialogPool;
};

}  // namespace TarnFramework
