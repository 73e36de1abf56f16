#pragma once
#include <functional>

#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/scene/Animator.h"

namespace TarnFramework {

// Base of every dialog: pooled by PopupManager, opened and closed with its animator's "Open" and "Close"
// states. Without an animator a popup opens and closes at once.
class PopupBase : public engine::Component {
  public:
    static inline engine::Event<PopupBase*> onDialogShow;

    std::function<void()> closeListener;
    engine::Ref<engine::Animator> animator;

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

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { OnDisableProc(); }

  private:
    engine::Routine OpeningWatch();
    engine::Routine ClosingWatch();
};

}  // namespace TarnFramework
