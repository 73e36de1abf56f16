/*
 * Links the group to its object's RectTransform; the first to wake keeps the link, and only its
 * holder clears it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void CanvasGroup::Awake() {
    if (RectTransform* rt = RectTransform::Of(gameObject()); rt && !rt->group_) rt->group_ = this;
}

void CanvasGroup::OnDestroy() {
    if (RectTransform* rt = GetComponent<RectTransform>(); rt && rt->group_ == this) rt->group_ = nullptr;
}

}  // namespace engine
