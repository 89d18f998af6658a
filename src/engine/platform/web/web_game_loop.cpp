#include "engine/platform/web/web_game_loop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/platform/web/web_audio_backend.h"
#include "engine/render/gl/gl_renderer.h"

namespace quiver::engine {
namespace {

// A browser may draw far slower than the game ticks (a software rasteriser, a busy phone):
// ticks then keep to real time for up to this long between two frames, a few clock slices
// of at most FixedTickClock::kMaxTicksPerFrame each; only longer stalls are dropped.
constexpr double kMaxCatchUpSeconds = 0.25;
constexpr double kSliceSeconds = FixedTickClock::kMaxTicksPerFrame * FixedTickClock::kTickSeconds;
// The browser's animation frames already come at the screen's rate, whatever it is: the pacer
// only skips a frame with nothing new to show.
constexpr int kAnyRefreshRate = 1000;

// Tells the page (and its tests) that the first frame is on the canvas.
// clang-format off
EM_JS(void, quiver_first_frame_shown, (), {
    if (Module.quiverFirstFrame) {
        Module.quiverFirstFrame();
    }
});
// clang-format on

}  // namespace

WebGameLoop::WebGameLoop(Engine& engine, const std::filesystem::path& cacheDir)
    : engine_(engine), renderer_(std::make_unique<GlRenderer>(cacheDir)), pointer_(canvas_) {
    pacer_.SetRefreshRate(kAnyRefreshRate);
    PublishScreen();
}

WebGameLoop::~WebGameLoop() {
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
}

void WebGameLoop::Start() {
    emscripten_set_visibilitychange_callback(this, true, &WebGameLoop::OnVisibilityChange);
    EmscriptenVisibilityChangeEvent visibility;
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) {
        SetHidden(visibility.hidden != 0);
    }
    emscripten_request_animation_frame_loop(&WebGameLoop::OnAnimationFrame, this);
}

int WebGameLoop::OnAnimationFrame(double now, void* self) {
    static_cast<WebGameLoop*>(self)->Frame(now);
    return 1;  // keep asking for frames
}

int WebGameLoop::OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<WebGameLoop*>(self)->SetHidden(event->hidden != 0);
    return 0;
}

void WebGameLoop::Frame(double nowMs) {
    if (hidden_) {
        return;  // browsers seldom call a hidden page; nothing ticks if one does
    }
    double elapsed = lastMs_ < 0.0 ? 0.0 : (nowMs - lastMs_) / 1000.0;
    lastMs_ = nowMs;
    PublishScreen();  // before the ticks, so they lay out for the current page
    elapsed = std::min(elapsed, kMaxCatchUpSeconds);
    do {
        const double slice = std::min(elapsed, kSliceSeconds);
        pacer_.Advance(engine_, slice, beforeTick_);
        elapsed -= slice;
    } while (elapsed > 0.0);
    if (!pacer_.FrameDue()) {
        return;
    }
    renderer_->Render(engine_.scene(), canvas_.drawableWidth(), canvas_.drawableHeight(),
                      &pacer_.history(), pacer_.Fraction());
    pacer_.FrameDrawn();
    if (!shownFirst_) {
        shownFirst_ = true;
        Log::Write("first frame shown");
        quiver_first_frame_shown();
    }
}

void WebGameLoop::SetHidden(bool hidden) {
    if (hidden == hidden_) {
        return;
    }
    hidden_ = hidden;
    if (hidden) {
        PauseWebAudio();
        Log::Write("app in the background: ticks and sound paused");
        return;
    }
    // The time away is not owed: no burst of catch-up ticks.
    lastMs_ = -1.0;
    pacer_.RequestFrame();
    ResumeWebAudio();
    Log::Write("app in the foreground again");
}

void WebGameLoop::PublishScreen() {
    if (canvas_.FollowPageSize()) {
        pacer_.RequestFrame();
    }
    const int width = canvas_.drawableWidth();
    const int height = canvas_.drawableHeight();
    if (width > 0 && height > 0 &&
        (width != Input::ScreenWidth() || height != Input::ScreenHeight())) {
        Input::SetScreenSize(width, height);
    }
    const ScreenInsets insets = canvas_.SafeInsets();
    const ScreenInsets current = Input::SafeInsets();
    if (insets.left != current.left || insets.right != current.right || insets.top != current.top ||
        insets.bottom != current.bottom) {
        Input::SetSafeInsets(insets);
    }
}

}  // namespace quiver::engine
