#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/platform/frame_pacer.h"
#include "engine/platform/web/web_canvas.h"
#include "engine/platform/web/web_pointer_input.h"

struct EmscriptenVisibilityChangeEvent;

namespace quiver::engine {

class Engine;
class GlRenderer;

/// The page's run: on every animation frame of the browser, as many fixed ticks as real time
/// asks for, then one frame drawn between the last two ticks. A hidden page ticks, draws and
/// sounds nothing, and the time it was away is dropped, not caught up.
class WebGameLoop {
  public:
    /// Makes the WebGL 2 context and the renderer; throws std::runtime_error when it cannot.
    /// The renderer reads what it makes once (the glyph sheet) from `cacheDir`.
    WebGameLoop(Engine& engine, const std::filesystem::path& cacheDir);
    ~WebGameLoop();
    WebGameLoop(const WebGameLoop&) = delete;
    WebGameLoop& operator=(const WebGameLoop&) = delete;

    /// Hands the run to the browser's animation frames; returns at once.
    void Start();
    /// Called right before every tick (a replayed input script queues its events there).
    void SetBeforeTick(std::function<void()> beforeTick) { beforeTick_ = std::move(beforeTick); }

  private:
    static int OnAnimationFrame(double now, void* self);
    static int OnVisibilityChange(int type, const EmscriptenVisibilityChangeEvent* event,
                                  void* self);
    void Frame(double nowMs);
    void SetHidden(bool hidden);
    void PublishScreen();

    Engine& engine_;
    WebCanvas canvas_;
    std::unique_ptr<GlRenderer> renderer_;
    WebPointerInput pointer_;
    FramePacer pacer_;
    std::function<void()> beforeTick_;
    double lastMs_ = -1.0;
    bool hidden_ = false;
    bool shownFirst_ = false;
};

}  // namespace quiver::engine
