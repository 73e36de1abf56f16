#pragma once
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/InputEvent.h"
#include "engine/render/RectI.h"

namespace engine {

class TextEngine;

// Where frames go and input comes from: a window, or nothing at all for headless runs.
class Display {
  public:
    virtual ~Display() = default;
    // Shows the list drawn over `clear`.
    virtual void Present(const DrawList& list, Color clear) = 0;
    // Framebuffer size in pixels.
    virtual SizeI Size() const = 0;
    // The last presented frame (empty image before the first Present).
    virtual Image ReadPixels() = 0;
    // Appends pending events.
    virtual void PollEvents(std::vector<InputEvent>& out) = 0;
    // The text engine used for drawing, so layout code can measure with the same font.
    virtual TextEngine& Text() = 0;
    // False when frames are only looked at on request (a screenshot): then the caller composes a frame
    // only when it is asked for, instead of after every engine frame, and gives the display a source that
    // composes and presents the current world; ReadPixels calls it first.
    virtual bool WantsEveryFrame() const { return true; }
    virtual void SetFrameSource(std::function<void()> /*composeAndPresent*/) {}
};

}  // namespace engine
