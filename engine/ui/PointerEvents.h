#pragma once
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"

namespace engine {

// One pointer's state as the EventSystem reports it. Positions are screen pixels from the bottom-left corner.
struct PointerEventData {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // since the previous event
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // an InitializePotentialDragHandler may turn it off
    Ref<GameObject> pointerPress;  // receives up (and click when it is also the click target)
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerEnter;  // object under the pointer
    Ref<Camera> pressEventCamera;  // camera of the pressed canvas (none for overlays)
};

// Components take pointer events by implementing these. Events go to the nearest object, from the one hit up
// through its parents, that has an active component implementing the interface; every such component on that
// object receives it.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Press and release on the same click target, without a drag in between.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// While pressed: the pointer moved onto / off the object or one of its children.
class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
// On press, to the drag target: may set useDragThreshold = false to drag from the first move.
class InitializePotentialDragHandler {
  public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace engine
