/*
 * Keeps one process-wide clock that BeginTick moves forward and the getters read, so game time
 * holds still within a tick. A new scale shows in the times from the next BeginTick on.
 */
#include "engine/core/time.h"

namespace quiver::engine {
namespace {

struct Clock {
    float scale = 1.0f;
    float scaledFrameTime = 0.0f;
    double gameTime = 0.0;
    std::int64_t frame = 0;
};

Clock& TheClock() {
    static Clock clock;
    return clock;
}

}  // namespace

float Time::Scale() {
    return TheClock().scale;
}

void Time::SetScale(float scale) {
    TheClock().scale = scale < 0.0f ? 0.0f : scale;
}

float Time::ScaledFrameTime() {
    return TheClock().scaledFrameTime;
}

double Time::GameTime() {
    return TheClock().gameTime;
}

std::int64_t Time::FrameCount() {
    return TheClock().frame;
}

void Time::BeginTick() {
    Clock& clock = TheClock();
    ++clock.frame;
    clock.scaledFrameTime = kFrameTime * clock.scale;
    // Worked out in double rather than from the float frame time, so the sum drifts less; at scale
    // 0.5 a tick adds 1/120 s.
    clock.gameTime += static_cast<double>(clock.scale) / 60.0;
}

void Time::Reset() {
    TheClock() = Clock{};
}

}  // namespace quiver::engine
