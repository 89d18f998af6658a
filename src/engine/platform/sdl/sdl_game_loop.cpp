#include "engine/platform/sdl/sdl_game_loop.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/render/gl/gl_renderer.h"

namespace quiver::engine {

SdlGameLoop::SdlGameLoop(Engine& engine, const WindowOptions& options)
    : engine_(engine), window_(options), renderer_(std::make_unique<GlRenderer>()) {}

SdlGameLoop::~SdlGameLoop() = default;

void SdlGameLoop::Run(const BackAction& back) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool mustDraw = true;
    while (PumpEvents(back)) {
        const int oldWidth = drawableWidth_;
        const int oldHeight = drawableHeight_;
        PublishScreenSize();  // before the ticks, so they lay out for the current window
        const Uint64 now = SDL_GetPerformanceCounter();
        const int ticks = clock_.Advance(static_cast<double>(now - last) / frequency);
        last = now;
        for (int i = 0; i < ticks; ++i) {
            engine_.Tick();
        }
        mustDraw =
            mustDraw || ticks > 0 || oldWidth != drawableWidth_ || oldHeight != drawableHeight_;
        if (!mustDraw || drawableWidth_ <= 0 || drawableHeight_ <= 0) {
            // Nothing new to show (a fast screen, no vsync, a minimised window): wait a little.
            SDL_Delay(1);
            continue;
        }
        renderer_->Render(engine_.scene(), drawableWidth_, drawableHeight_);
        window_.Present();
        mustDraw = false;
    }
}

bool SdlGameLoop::PumpEvents(const BackAction& back) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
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
                    window_.ToggleFullscreen();
                } else if ((event.key.keysym.sym == SDLK_ESCAPE ||
                            event.key.keysym.sym == SDLK_AC_BACK) &&
                           !back()) {
                    return false;
                }
                break;
            default:
                pointer_.Handle(event, window_);
                break;
        }
    }
    return true;
}

void SdlGameLoop::PublishScreenSize() {
    window_.DrawableSize(drawableWidth_, drawableHeight_);
    // A minimised window has no size; the game keeps laying out for the last real one.
    const bool visible = drawableWidth_ > 0 && drawableHeight_ > 0;
    if (visible &&
        (drawableWidth_ != Input::ScreenWidth() || drawableHeight_ != Input::ScreenHeight())) {
        Input::SetScreenSize(drawableWidth_, drawableHeight_);
    }
}

}  // namespace quiver::engine
