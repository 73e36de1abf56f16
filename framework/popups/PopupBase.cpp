#include "framework/popups/PopupBase.h"

namespace TarnFramework {

void PopupBase::Close() {
    gameObject()->SetActive(false);
    OnClose();
}

void PopupBase::OnEnable() {
    transform()->SetAsLastSibling();
    onDialogShow.Invoke(this);
    OnEnableProc();
    OnPopAnimEnd();
}

}  // namespace TarnFramework
