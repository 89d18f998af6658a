#include "engine/platform/sdl/sdl_pointer_input.h"

#include <SDL.h>

#include "engine/core/input.h"
#include "engine/platform/sdl/sdl_window.h"

namespace quiver::engine {

void SdlPointerInput::Handle(const SDL_Event& event, const SdlWindow& window) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            HandleMouse(event, window);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            HandleFinger(event, window);
            break;
        default:
            break;
    }
}

void SdlPointerInput::HandleMouse(const SDL_Event& event, const SdlWindow& window) {
    // SDL also reports touches as mouse events; the finger path handles those.
    if (event.button.which == SDL_TOUCH_MOUSEID || fingerHeld_) {
        return;
    }
    if (event.type == SDL_MOUSEMOTION) {
        if (mouseHeld_) {
            // Mouse positions are whole points; the pointer sits at the middle of one.
            Input::QueueMove(ToScreen(event.motion.x + 0.5f, event.motion.y + 0.5f, window));
        }
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const Vec2 position = ToScreen(event.button.x + 0.5f, event.button.y + 0.5f, window);
    if (event.type == SDL_MOUSEBUTTONDOWN && !mouseHeld_) {
        mouseHeld_ = true;
        Input::QueueDown(position);
    } else if (event.type == SDL_MOUSEBUTTONUP && mouseHeld_) {
        mouseHeld_ = false;
        Input::QueueUp(position);
    }
}

void SdlPointerInput::HandleFinger(const SDL_Event& event, const SdlWindow& window) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    if (touch.touchId == SDL_MOUSE_TOUCHID || mouseHeld_) {
        return;
    }
    int width = 0;
    int height = 0;
    window.WindowSize(width, height);
    const Vec2 position = ToScreen(touch.x * width, touch.y * height, window);
    if (event.type == SDL_FINGERDOWN) {
        if (!fingerHeld_) {
            fingerHeld_ = true;
            finger_ = touch.fingerId;
            Input::QueueDown(position);
        }
        return;
    }
    if (!fingerHeld_ || touch.fingerId != finger_) {
        return;  // only the first finger steers
    }
    if (event.type == SDL_FINGERMOTION) {
        Input::QueueMove(position);
    } else {
        fingerHeld_ = false;
        Input::QueueUp(position);
    }
}

Vec2 SdlPointerInput::ToScreen(float x, float y, const SdlWindow& window) {
    int windowWidth = 0;
    int windowHeight = 0;
    int drawableWidth = 0;
    int drawableHeight = 0;
    window.WindowSize(windowWidth, windowHeight);
    window.DrawableSize(drawableWidth, drawableHeight);
    const float scaleX = windowWidth > 0 ? static_cast<float>(drawableWidth) / windowWidth : 1.0f;
    const float scaleY =
        windowHeight > 0 ? static_cast<float>(drawableHeight) / windowHeight : 1.0f;
    return {x * scaleX, (static_cast<float>(windowHeight) - y) * scaleY};
}

}  // namespace quiver::engine
