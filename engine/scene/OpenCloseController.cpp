/*
 * Builds a two-state animator controller from two clips made on the spot, each pairing a scale
 * track with a fade track.
 */
#include "engine/scene/OpenCloseController.h"

#include <memory>

namespace engine {

AnimatorControllerRef MakeOpenCloseController(const OpenCloseLook& look) {
    auto fadeTrack = [&look](AnimationClip& clip) -> ClipTrack& {
        return look.fade ? clip.Track("", look.fade) : clip.Track("", ClipChannel::Alpha);
    };
    auto open = std::make_shared<AnimationClip>();
    open->duration = look.openSeconds;
    open->Track(look.scalePath, ClipChannel::Scale).Key(0, look.openFromScale, Ease::OutBack).Key(1, 1);
    // Key times are shares of the clip's duration, so at the default 0.3 s the fade-in is done
    // after 0.18 s, while the scale is still settling.
    fadeTrack(*open).Key(0, 0, Ease::OutQuad).Key(0.6f, 1);
    auto close = std::make_shared<AnimationClip>();
    close->duration = look.closeSeconds;
    close->Track(look.scalePath, ClipChannel::Scale).Key(0, 1, Ease::InQuad).Key(1, look.closeToScale);
    fadeTrack(*close).Key(0, 1, Ease::InQuad).Key(1, 0);

    auto c = std::make_shared<AnimatorController>();
    c->AddState("Open", open);
    c->AddState("Close", close);
    c->defaultState = "Open";
    // True agrees with the default state; a false here would send the controller from "Open" to
    // "Close" at once.
    c->AddParameter("IsOpen", true);
    c->AddTransition("Open", "Close", "IsOpen", false);
    c->AddTransition("Close", "Open", "IsOpen", true);
    return c;
}

}  // namespace engine
