/*
 * Takes a popup through opening and closing, with coroutines that poll the animator once a frame.
 * OnEnable starts OpeningWatch, which ends in OnPopAnimEnd; Close clears IsOpen and starts
 * ClosingWatch, which deactivates the object and then calls OnClose. Without an animator, Close
 * does both steps itself.
 */
#include "framework/popups/PopupBase.h"

#include "engine/ui/RectTransform.h"

namespace TarnFramework {
namespace {
constexpr const char* kOpen = "Open";
constexpr const char* kClose = "Close";
constexpr const char* kIsOpen = "IsOpen";
}  // namespace

void PopupBase::Awake() {
    animator = GetComponent<engine::Animator>();
    AwakeProc();
}

void PopupBase::Start() {
    // Cover the whole dialog layer.
    if (auto* rect = engine::RectTransform::Of(gameObject())) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = {0, 0};
        rect->SetAnchoredPosition({0, 0});
    }
    transform()->SetLocalPosition({0, 0, 0});
    transform()->SetLocalScale(1);
    StartProc();
}

void PopupBase::OnEnable() {
    transform()->SetAsLastSibling();
    StartCoroutine(OpeningWatch());
    // Subscribers are told before the subclass's OnEnableProc has run, so they can't count on what
    // it sets up.
    onDialogShow.Invoke(this);
    OnEnableProc();
}

engine::Routine PopupBase::OpeningWatch() {
    engine::Animator* a = animator.get();
    if (!a || !a->HasController() || !a->HasState(0, kOpen)) {
        OnPopAnimEnd();
        co_return;
    }
    while (true) {
        // Read again each frame, as the animator can go away while the coroutine waits; the watch
        // then ends without OnPopAnimEnd.
        a = animator.get();
        if (!a) co_return;
        if (a->CurrentStateName() == kOpen && a->NormalizedTime() >= 1) {
            OnPopAnimEnd();
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void PopupBase::Close() {
    engine::Animator* a = animator.get();
    if (a && !a->GetBool(kIsOpen)) return;  // a close is already under way
    if (a) {
        a->SetBool(kIsOpen, false);
        StartCoroutine(ClosingWatch());
        return;
    }
    gameObject()->SetActive(false);
    OnClose();
}

engine::Routine PopupBase::ClosingWatch() {
    bool wantToClose = true;
    engine::Animator* a = animator.get();
    if (a && a->HasController() && a->HasState(0, kClose)) {
        while (true) {
            a = animator.get();
            if (!a) break;
            if (a->CurrentStateName() == kClose && a->NormalizedTime() >= 1) break;
            // Close set IsOpen to false, so a true value here means the popup was opened again.
            // The loop can end before this line, and then the previous frame's reading decides.
            wantToClose = !a->GetBool(kIsOpen);
            co_await engine::NextFrame{};
        }
    }
    // Opened again while the closing animation ran: it stays open.
    if (!wantToClose) co_return;
    // Deactivated first, so closeListener runs when the popup no longer counts as showing.
    gameObject()->SetActive(false);
    OnClose();
}

}  // namespace TarnFramework
