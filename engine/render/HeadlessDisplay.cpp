/*
 * Keeps the newest draw list and clear colour, and rasterises them only on a read.
 */
#include "engine/render/HeadlessDisplay.h"

#include <algorithm>

namespace engine {

HeadlessDisplay::HeadlessDisplay(SizeI size, std::shared_ptr<TextEngine> text)
    : size_{std::max(1, size.width), std::max(1, size.height)}, renderer_(std::move(text)) {}

void HeadlessDisplay::Present(const DrawList& list, Color clear) {
    last_ = list;
    clear_ = clear;
    ++frames_;
}

Image HeadlessDisplay::ReadPixels() {
    // Runs before the count is tested, because a source that calls Present fills last_ and raises
    // frames_, so even the first read can return a picture.
    if (source_) source_();
    if (frames_ == 0) return Image();
    Image out(size_.width, size_.height);
    renderer_.Render(last_, clear_, out);
    return out;
}

void HeadlessDisplay::PollEvents(std::vector<InputEvent>& out) {
    out.insert(out.end(), events_.begin(), events_.end());
    events_.clear();
}

void HeadlessDisplay::Resize(SizeI size) {
    // A list already kept is later rendered at this new size.
    size_ = {std::max(1, size.width), std::max(1, size.height)};
    events_.push_back(InputEvent::Resize(size_.width, size_.height));
}

}  // namespace engine
