#include "engine/platform/sdl/sdl_game_loop.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_renderer.h"

namespace quiver::engine {

namespace {

// How long a backgrounded app sleeps between looks at its events.
constexpr int kBackgroundWaitMs = 100;

}  // namespace

SdlGameLoop::SdlGameLoop(Engine& engine, const WindowOptions& options,
                         const std::filesystem::path& cacheDir)
    : SdlGameLoop(engine, std::make_unique<SdlWindow>(options), cacheDir) {}

SdlGameLoop::SdlGameLoop(Engine& engine, std::unique_ptr<SdlWindow> window,
                         const std::filesystem::path& cacheDir,
                         std::optional<GlyphSheet> keptGlyphs)
    : engine_(engine),
      window_(std::move(window)),
      renderer_(std::make_unique<GlRenderer>(cacheDir, std::move(keptGlyphs))),
      counter_(SDL_GetPerformanceCounter),
      frequency_(static_cast<double>(SDL_GetPerformanceFrequency())),
      last_(counter_()) {
    pacer_.SetRefreshRate(window_->RefreshRate());
}

SdlGameLoop::~SdlGameLoop() = default;

void SdlGameLoop::UseClock(Counter counter, std::uint64_t frequency, int refreshRate) {
    counter_ = std::move(counter);
    frequency_ = static_cast<double>(frequency);
    last_ = counter_();
    pacer_.SetRefreshRate(refreshRate);
}

void SdlGameLoop::Run(const BackAction& back) {
    while (Step(back)) {
    }
}

bool SdlGameLoop::Step(const BackAction& back) {
    if (!PumpEvents(back)) {
        return false;
    }
    double elapsed = SecondsSinceLastPass();
    if (lifecycle_.TakeResumed()) {
        elapsed = 0.0;  // the time away is not owed: no burst of catch-up ticks
        pacer_.RequestFrame();
    }
    if (lifecycle_.InBackground()) {
        // Nothing ticks or draws meanwhile; sleep until something happens instead of spinning.
        SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
        return true;
    }
    const int oldWidth = drawableWidth_;
    const int oldHeight = drawableHeight_;
    PublishScreenSize();  // before the ticks, so they lay out for the current window
    if (oldWidth != drawableWidth_ || oldHeight != drawableHeight_) {
        pacer_.RequestFrame();
    }
    pacer_.Advance(engine_, elapsed, {}, afterTick_);
    if (!pacer_.FrameDue() || drawableWidth_ <= 0 || drawableHeight_ <= 0) {
        // Nothing new to show yet (no vsync, a minimised window): wait a little.
        SDL_Delay(1);
        return true;
    }
    // The last frame is done before the next is queued. Without a screen to wait on (the
    // offscreen driver, no vsync) nothing else holds the driver back, and a software
    // rasteriser that falls behind keeps every frame queued meanwhile in memory.
    glFinish();
    renderer_->Render(engine_.scene(), drawableWidth_, drawableHeight_, &pacer_.history(),
                      pacer_.Fraction());
    window_->Present();
    pacer_.FrameDrawn();
    freedMemory_.FrameDrawn(engine_.LoadCount());
    if (!shownFirst_) {
        shownFirst_ = true;
        Log::Write("first frame shown");
    }
    return true;
}

double SdlGameLoop::SecondsSinceLastPass() {
    const std::uint64_t now = counter_();
    const double elapsed = static_cast<double>(now - last_) / frequency_;
    last_ = now;
    return elapsed;
}

bool SdlGameLoop::PumpEvents(const BackAction& back) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (lifecycle_.Handle(event)) {
            continue;
        }
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                return false;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    return false;
                }
                break;
            case SDL_KEYDOWN:
                if (event.key.repeat != 0) {
                    break;
                }
                if (event.key.keysym.sym == SDLK_F11) {
                    window_->ToggleFullscreen();
                } else if ((event.key.keysym.sym == SDLK_ESCAPE ||
                            event.key.keysym.sym == SDLK_AC_BACK) &&
                           !back()) {
                    return false;
                }
                break;
            default:
                pointer_.Handle(event, *window_);
                break;
        }
    }
    return true;
}

void SdlGameLoop::PublishScreenSize() {
    window_->DrawableSize(drawableWidth_, drawableHeight_);
    // A minimised window has no size; the game keeps laying out for the last real one.
    const bool visible = drawableWidth_ > 0 && drawableHeight_ > 0;
    if (visible &&
        (drawableWidth_ != Input::ScreenWidth() || drawableHeight_ != Input::ScreenHeight())) {
        Input::SetScreenSize(drawableWidth_, drawableHeight_);
    }
}

}  // namespace quiver::engine
