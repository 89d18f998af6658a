/*
 * Merges finger and mouse events into the single stream that Input queues. A down claims the
 * pointer only while nobody owns it, moves and ups count only from the owner, and an up frees it
 * for the next down.
 */
#include "engine/core/primary_pointer.h"

#include "engine/core/input.h"

namespace quiver::engine {

bool PrimaryPointer::FingerDown(std::int64_t finger, Vec2 position) {
    // With finger 7 down, finger 9 is refused; when 7 lifts, 9 does not take over, and only a
    // fresh down can claim the pointer.
    if (owner_ != Owner::kNone) {
        return false;
    }
    owner_ = Owner::kFinger;
    finger_ = finger;
    Input::QueueDown(position);
    return true;
}

bool PrimaryPointer::FingerMove(std::int64_t finger, Vec2 position) {
    if (!OwnedBy(finger)) {
        return false;  // only the first finger steers
    }
    Input::QueueMove(position);
    return true;
}

bool PrimaryPointer::FingerUp(std::int64_t finger, Vec2 position) {
    if (!OwnedBy(finger)) {
        return false;
    }
    owner_ = Owner::kNone;
    Input::QueueUp(position);
    return true;
}

bool PrimaryPointer::MouseDown(Vec2 position) {
    if (owner_ != Owner::kNone) {
        return false;
    }
    owner_ = Owner::kMouse;
    Input::QueueDown(position);
    return true;
}

bool PrimaryPointer::MouseMove(Vec2 position) {
    if (!mouseHeld()) {
        return false;
    }
    Input::QueueMove(position);
    return true;
}

bool PrimaryPointer::MouseUp(Vec2 position) {
    if (!mouseHeld()) {
        return false;
    }
    owner_ = Owner::kNone;
    Input::QueueUp(position);
    return true;
}

}  // namespace quiver::engine
