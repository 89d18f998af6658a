/*
 * Keeps one process-wide pointer state in two halves: queued fields written by the Queue calls,
 * and sampled fields read by the Pointer getters. Sample copies the first half into the second, so
 * what the getters report stays fixed between samples while events keep arriving. A listener, when
 * set, hears each event as it is fed, before the event enters the queue.
 */
#include "engine/core/input.h"

#include "engine/core/input_listener.h"

namespace quiver::engine {
namespace {

struct PointerState {
    bool wentDown = false;
    bool wentUp = false;
    bool held = false;
    Vec2 position{0.0f};
    // Queued since the last sample.
    bool queuedDown = false;
    bool queuedUp = false;
    bool queuedHeld = false;
    Vec2 queuedPosition{0.0f};
    int screenWidth = Input::kDefaultScreenWidth;
    int screenHeight = Input::kDefaultScreenHeight;
    ScreenInsets safeInsets;
    InputListener* listener = nullptr;
};

PointerState& State() {
    static PointerState state;
    return state;
}

}  // namespace

bool Input::PointerWentDown() {
    return State().wentDown;
}
bool Input::PointerWentUp() {
    return State().wentUp;
}
bool Input::PointerHeld() {
    return State().held;
}
Vec2 Input::PointerPosition() {
    return State().position;
}
int Input::ScreenWidth() {
    return State().screenWidth;
}
int Input::ScreenHeight() {
    return State().screenHeight;
}

ScreenInsets Input::SafeInsets() {
    return State().safeInsets;
}

void Input::SetSafeInsets(const ScreenInsets& insets) {
    State().safeInsets = insets;
}

void Input::SetScreenSize(int width, int height) {
    PointerState& s = State();
    s.screenWidth = width;
    s.screenHeight = height;
    if (s.listener != nullptr) {
        s.listener->ScreenSizeSet(width, height);
    }
}

void Input::SetListener(InputListener* listener) {
    State().listener = listener;
}

void Input::QueueDown(Vec2 position) {
    PointerState& s = State();
    if (s.listener != nullptr) {
        s.listener->PointerDown(position);
    }
    s.queuedDown = true;
    s.queuedHeld = true;
    s.queuedPosition = position;
}

void Input::QueueMove(Vec2 position) {
    PointerState& s = State();
    if (s.listener != nullptr) {
        s.listener->PointerMoved(position);
    }
    s.queuedPosition = position;
}

void Input::QueueUp(Vec2 position) {
    PointerState& s = State();
    if (s.listener != nullptr) {
        s.listener->PointerUp(position);
    }
    // queuedDown is left alone, so a press and release between two samples shows wentDown and
    // wentUp both true with held false.
    s.queuedUp = true;
    s.queuedHeld = false;
    s.queuedPosition = position;
}

void Input::Sample() {
    PointerState& s = State();
    s.wentDown = s.queuedDown;
    s.wentUp = s.queuedUp;
    s.held = s.queuedHeld;
    s.position = s.queuedPosition;
    // Only the edge flags are cleared; held and position carry over. After a single QueueDown, two
    // samples give wentDown true then false, with held true both times.
    s.queuedDown = false;
    s.queuedUp = false;
}

void Input::Reset() {
    PointerState& s = State();
    // Saved first, since the assignment below would put the screen back to 1080 x 1920.
    const int width = s.screenWidth;
    const int height = s.screenHeight;
    s = PointerState{};
    s.screenWidth = width;
    s.screenHeight = height;
}

}  // namespace quiver::engine
