#include "engine/core/input.h"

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
    State().screenWidth = width;
    State().screenHeight = height;
}

void Input::QueueDown(Vec2 position) {
    PointerState& s = State();
    s.queuedDown = true;
    s.queuedHeld = true;
    s.queuedPosition = position;
}

void Input::QueueMove(Vec2 position) {
    State().queuedPosition = position;
}

void Input::QueueUp(Vec2 position) {
    PointerState& s = State();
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
    s.queuedDown = false;
    s.queuedUp = false;
}

void Input::Reset() {
    PointerState& s = State();
    const int width = s.screenWidth;
    const int height = s.screenHeight;
    s = PointerState{};
    s.screenWidth = width;
    s.screenHeight = height;
}

}  // namespace quiver::engine
