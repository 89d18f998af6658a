/*
 * Listens for touch and mouse events and feeds them to one PrimaryPointer as positions in drawable
 * pixels. The static callbacks get the object back through the user pointer and pass the event to
 * its handler, whose result tells the browser whether the event was consumed. Both handlers
 * convert through ToScreen, which reads the canvas's latest ratio and height, so the canvas must
 * outlive this object.
 */
#include "engine/platform/web/web_pointer_input.h"

#include <emscripten/html5.h>

#include "engine/platform/web/web_canvas.h"

namespace quiver::engine {
namespace {

constexpr const char* kCanvas = "#canvas";

}  // namespace

WebPointerInput::WebPointerInput(const WebCanvas& canvas) : canvas_(canvas) {
    emscripten_set_touchstart_callback(kCanvas, this, true, &WebPointerInput::OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, &WebPointerInput::OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, &WebPointerInput::OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, &WebPointerInput::OnTouch);
    emscripten_set_mousedown_callback(kCanvas, this, true, &WebPointerInput::OnMouse);
    // Moves and the release are heard on the whole window, so a drag may leave the canvas.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                      &WebPointerInput::OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                    &WebPointerInput::OnMouse);
}

// The browser holds a raw pointer to this object, so each callback is cleared on the same target
// it was set on; one left behind would be called with a dangling pointer.
WebPointerInput::~WebPointerInput() {
    emscripten_set_touchstart_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_touchend_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mousedown_callback(kCanvas, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, nullptr);
}

int WebPointerInput::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    return static_cast<WebPointerInput*>(self)->HandleTouch(type, *event) ? 1 : 0;
}

int WebPointerInput::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    return static_cast<WebPointerInput*>(self)->HandleMouse(type, *event) ? 1 : 0;
}

bool WebPointerInput::HandleTouch(int type, const EmscriptenTouchEvent& event) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event.touches[i];
        // The list also carries fingers that are merely still down; handling those on a touchend
        // would lift them too.
        if (!touch.isChanged) {
            continue;
        }
        const Vec2 position = ToScreen(touch.clientX + 0.5, touch.clientY + 0.5);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            pointer_.FingerDown(touch.identifier, position);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            pointer_.FingerMove(touch.identifier, position);
        } else {
            // Touch end and touch cancel both land here, so a gesture the system interrupts still
            // releases its finger.
            pointer_.FingerUp(touch.identifier, position);
        }
    }
    // Taken: no page scroll or zoom, and no mouse events made up from the touch.
    return true;
}

bool WebPointerInput::HandleMouse(int type, const EmscriptenMouseEvent& event) {
    const Vec2 position = ToScreen(event.clientX + 0.5, event.clientY + 0.5);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return pointer_.MouseMove(position);
    }
    // Button 0 is the left one. Moves are handled before this test, since no button change belongs
    // to them.
    if (event.button != 0) {
        return false;
    }
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? pointer_.MouseDown(position)
                                              : pointer_.MouseUp(position);
}

// At ratio 2 and a drawable height of 1600, a click at CSS (100, 200) arrives as (100.5, 200.5),
// the pixel's middle, and becomes (201, 1199).
Vec2 WebPointerInput::ToScreen(double x, double y) const {
    const double ratio = canvas_.pixelRatio();
    return {static_cast<float>(x * ratio),
            static_cast<float>(canvas_.drawableHeight() - y * ratio)};
}

}  // namespace quiver::engine
