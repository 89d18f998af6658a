#pragma once

#include "engine/core/primary_pointer.h"
#include "engine/math/types.h"

struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;

namespace quiver::engine {

class WebCanvas;

/// Turns the page's first finger, or else the left mouse button, into the engine's one primary
/// pointer: the first finger down owns it until it lifts, as in the desktop build. Positions go
/// from the page's top-left CSS pixels (the canvas fills the page) to bottom-left drawable
/// pixels. Listens while it lives.
class WebPointerInput {
  public:
    explicit WebPointerInput(const WebCanvas& canvas);
    ~WebPointerInput();
    WebPointerInput(const WebPointerInput&) = delete;
    WebPointerInput& operator=(const WebPointerInput&) = delete;

  private:
    static int OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
    bool HandleTouch(int type, const EmscriptenTouchEvent& event);
    bool HandleMouse(int type, const EmscriptenMouseEvent& event);
    /// A page position in CSS pixels (x right, y down) as drawable pixels from the bottom-left.
    Vec2 ToScreen(double x, double y) const;

    const WebCanvas& canvas_;
    PrimaryPointer pointer_;
};

}  // namespace quiver::engine
