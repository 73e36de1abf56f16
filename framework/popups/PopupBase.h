#pragma once
#include <functional>

#include "engine/Engine.h"
#include "engine/core/Event.h"

namespace TarnFramework {

// Base of every dialog: pooled by PopupManager, opened and closed with an animation.
class PopupBase : public engine::Component {
public:
    static inline engine::Event<PopupBase*> onDialogShow;

    virtual void Close();
    void ClickClose() { Close(); }
    void SetCloseListener(std::function<void()> listener) { closeListener = std::move(listener); }

protected:
    virtual void AwakeProc() {}
    virtual void StartProc() {}
    virtual void OnEnableProc() {}
    virtual void OnDisableProc() {}
    virtual void OnPopAnimEnd() {}
    virtual void OnClose() {
        if (closeListener) closeListener();
    }

    void Awake() override { AwakeProc(); }
    void Start() override { StartProc(); }
    void OnEnable() override;
    void OnDisable() override { OnDisableProc(); }

    std::function<void()> closeListener;
};

}  // namespace TarnFramework
