#pragma once

#include "engine/ui/pointer_event.h"

namespace quiver::engine {

// Interfaces a component implements to receive pointer events from the EventSystem. An event
// goes to the topmost raycast target under the pointer and climbs from its node to the first
// node whose components implement the interface.

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

/// Sent to the component that received the press, wherever the pointer is lifted.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

/// Down and up over the same handler, without a drag to somewhere else in between.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// Every tick the pointer moves while held, once it has left the press point by the drag
/// threshold.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

/// When the pointer is lifted after a drag.
class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace quiver::engine
