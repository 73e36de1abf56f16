/*
 * Registers the mask in its node's RectTransform; the first to wake keeps the slot, and only that
 * one clears it.
 */
#include "engine/ui/RectMask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask::Awake() {
    if (RectTransform* rt = RectTransform::Of(gameObject()); rt && !rt->mask_) rt->mask_ = this;
}

void RectMask::OnDestroy() {
    if (RectTransform* rt = GetComponent<RectTransform>(); rt && rt->mask_ == this) rt->mask_ = nullptr;
}

}  // namespace engine
