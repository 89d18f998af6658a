#include "engine/platform/frame_pacer.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace quiver::engine {
namespace {

constexpr int kUnknownRefreshRate = 60;
// A screen's vsync lets passes through a little early or late; a pass this much of a refresh
// after the last frame's time counts as the next one, and the next is then due a whole refresh
// after that time, so the frames keep to the screen's rate on average.
constexpr double kRefreshSlack = 0.9;

}  // namespace

void FramePacer::SetRefreshRate(int refreshRate) {
    frameSeconds_ = 1.0 / (refreshRate > 0 ? refreshRate : kUnknownRefreshRate);
}

void FramePacer::Advance(Engine& engine, double elapsedSeconds,
                         const std::function<void()>& beforeTick,
                         const std::function<void()>& afterTick) {
    const int ticks = clock_.Advance(elapsedSeconds);
    for (int i = 0; i < ticks; ++i) {
        // Only the last tick's start matters: the frame falls between it and its end.
        if (i == ticks - 1 && engine.scene() != nullptr) {
            history_.Capture(*engine.scene());
        }
        if (beforeTick) {
            beforeTick();
        }
        engine.Tick();
        if (afterTick) {
            afterTick();
        }
    }
    ticked_ = ticked_ || ticks > 0;
    sinceDrawn_ += elapsedSeconds;
}

bool FramePacer::FrameDue() const {
    const bool somethingNew = ticked_ || Fraction() != drawnFraction_;
    return mustDraw_ || (somethingNew && sinceDrawn_ >= frameSeconds_ * kRefreshSlack);
}

void FramePacer::FrameDrawn() {
    mustDraw_ = false;
    ticked_ = false;
    const double early = frameSeconds_ * (1.0 - kRefreshSlack);
    sinceDrawn_ = std::clamp(sinceDrawn_ - frameSeconds_, -early, 0.0);
    drawnFraction_ = Fraction();
}

}  // namespace quiver::engine
