#pragma once
#include <deque>
#include <memory>

#include "engine/render/Display.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {

// No window: Present only keeps the list, and pixels are produced by the software renderer when
// ReadPixels() asks for them, so frames nobody looks at cost almost nothing. With a frame source the list
// itself is made only then. Events come from PushEvent.
class HeadlessDisplay final : public Display {
  public:
    explicit HeadlessDisplay(SizeI size = {450, 800}, std::shared_ptr<TextEngine> text = nullptr);

    void Present(const DrawList& list, Color clear) override;
    SizeI Size() const override { return size_; }
    Image ReadPixels() override;
    void PollEvents(std::vector<InputEvent>& out) override;
    TextEngine& Text() override { return renderer_.Text(); }
    // Nobody looks at a headless frame until a screenshot reads it.
    bool WantsEveryFrame() const override { return false; }
    void SetFrameSource(std::function<void()> composeAndPresent) override {
        source_ = std::move(composeAndPresent);
    }

    void PushEvent(const InputEvent& e) { events_.push_back(e); }
    // Changes the framebuffer size and queues a Resized event, as a window would.
    void Resize(SizeI size);
    uint64_t framesPresented() const { return frames_; }

  private:
    SizeI size_;
    SoftwareRenderer renderer_;
    DrawList last_;
    Color clear_ = Color::Black();
    uint64_t frames_ = 0;
    std::function<void()> source_;
    std::deque<InputEvent> events_;
};

}  // namespace engine
