#include "framework/popups/PopupManager.h"

namespace TarnFramework {

bool PopupManager::IsShowing() const {
    for (auto& [name, popup] : _dialogPool)
        if (popup && popup->gameObject()->activeInHierarchy()) return true;
    return false;
}

void PopupManager::HideAllDialog() {
    for (auto& [name, popup] : _dialogPool)
        if (popup) popup->gameObject()->SetActive(false);
}

void PopupManager::CloseDialog(const std::string& dialogName) {
    for (auto& [name, popup] : _dialogPool)
        if (popup && popup->gameObject()->activeInHierarchy() && popup->gameObject()->name() == dialogName)
            popup->Close();
}

std::vector<std::string> PopupManager::ActivePopupNames() const {
    std::vector<std::string> out;
    for (auto& [name, popup] : _dialogPool)
        if (popup && popup->gameObject()->activeInHierarchy()) out.push_back(name);
    return out;
}

}  // namespace TarnFramework
