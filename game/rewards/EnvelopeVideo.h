#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "platform/AdManager.h"

namespace Game {

// Shows a rewarded video for an envelope popup. `watched` runs on the popup, with the opening the press
// belonged to, only when the host reports the video watched to the end and the popup still exists.
template <class Popup>
void ShowEnvelopeVideo(Popup* popup, const char* placement, void (Popup::*watched)(uint32_t),
                       uint32_t opening) {
    const engine::Ref<Popup> ref(popup);
    AdManager::Instance()->ShowVideo(placement, [ref, watched, opening] {
        if (Popup* p = ref.get()) (p->*watched)(opening);
    });
}

}  // namespace Game
