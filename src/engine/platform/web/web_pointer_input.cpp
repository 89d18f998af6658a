#include "engine/platform/web/web_pointer_input.h"

#include <emscripten/html5.h>

#include "engine/core/input.h"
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
        if (!touch.isChanged || mouseHeld_) {
            continue;
        }
        const Vec2 position = ToScreen(touch.clientX + 0.5, touch.clientY + 0.5);
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
            if (!fingerHeld_) {
                fingerHeld_ = true;
                finger_ = touch.identifier;
                Input::QueueDown(position);
            }
            continue;
        }
        if (!fingerHeld_ || touch.identifier != finger_) {
            continue;  // only the first finger steers
        }
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            Input::QueueMove(position);
        } else {
            fingerHeld_ = false;
            Input::QueueUp(position);
        }
    }
    // Taken: no page scroll or zoom, and no mouse events made up from the touch.
    return true;
}

bool WebPointerInput::HandleMouse(int type, const EmscriptenMouseEvent& event) {
    if (fingerHeld_) {
        return false;
    }
    const Vec2 position = ToScreen(event.clientX + 0.5, event.clientY + 0.5);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        if (mouseHeld_) {
            Input::QueueMove(position);
        }
        return mouseHeld_;
    }
    if (event.button != 0) {
        return false;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !mouseHeld_) {
        mouseHeld_ = true;
        Input::QueueDown(position);
        return true;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && mouseHeld_) {
        mouseHeld_ = false;
        Input::QueueUp(position);
        return true;
    }
    return false;
}

Vec2 WebPointerInput::ToScreen(double x, double y) const {
    const double ratio = canvas_.pixelRatio();
    return {static_cast<float>(x * ratio),
            static_cast<float>(canvas_.drawableHeight() - y * ratio)};
}

}  // namespace quiver::engine
