/*
 * Sorts SDL mouse and finger events and feeds them to one shared PrimaryPointer as presses, moves
 * and releases. Each path drops the events SDL synthesises from the other kind of device, so one
 * touch or click is not counted twice, and passes its position through ToScreen first. Other event
 * types are ignored.
 */
#include "engine/platform/sdl/sdl_pointer_input.h"

#include <SDL.h>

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

// Reading `which` through event.button works for motion events too, as SDL2 lays out both structs
// alike up to that field.
void SdlPointerInput::HandleMouse(const SDL_Event& event, const SdlWindow& window) {
    // SDL also reports touches as mouse events; the finger path handles those.
    if (event.button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    // Mouse positions are whole points; the pointer sits at the middle of one.
    if (event.type == SDL_MOUSEMOTION) {
        pointer_.MouseMove(ToScreen(event.motion.x + 0.5f, event.motion.y + 0.5f, window));
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const Vec2 position = ToScreen(event.button.x + 0.5f, event.button.y + 0.5f, window);
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        pointer_.MouseDown(position);
    } else {
        pointer_.MouseUp(position);
    }
}

void SdlPointerInput::HandleFinger(const SDL_Event& event, const SdlWindow& window) {
    const SDL_TouchFingerEvent& touch = event.tfinger;
    if (touch.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    int width = 0;
    int height = 0;
    window.WindowSize(width, height);
    // Finger positions come as fractions of the window, so they are scaled to points first: 0.5
    // across a 540-point window is 270.
    const Vec2 position = ToScreen(touch.x * width, touch.y * height, window);
    if (event.type == SDL_FINGERDOWN) {
        pointer_.FingerDown(touch.fingerId, position);
    } else if (event.type == SDL_FINGERMOTION) {
        pointer_.FingerMove(touch.fingerId, position);
    } else {
        pointer_.FingerUp(touch.fingerId, position);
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
    // y is flipped before scaling, as windowHeight is in points: with a 540x960 window drawn at
    // 1080x1920, a click at (10, 20) arrives as (10.5, 20.5) and becomes (21, 1879).
    return {x * scaleX, (static_cast<float>(windowHeight) - y) * scaleY};
}

}  // namespace quiver::engine
