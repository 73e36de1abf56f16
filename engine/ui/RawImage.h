#pragma once
#include "engine/render/Image.h"
#include "engine/ui/Graphic.h"

namespace engine {

// An image (a render target, a generated picture) stretched over the node's rect.
class RawImage : public Graphic {
  public:
    ImageRef texture;
    Rect uvRect{0, 0, 1, 1};  // part of the image shown, 0..1, rows top first like the image

    void Populate(const UiDrawContext& ctx) override;
};

}  // namespace engine
