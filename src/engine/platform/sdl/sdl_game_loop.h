#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "engine/platform/frame_pacer.h"
#include "engine/platform/sdl/freed_memory.h"
#include "engine/platform/sdl/sdl_app_lifecycle.h"
#include "engine/platform/sdl/sdl_pointer_input.h"
#include "engine/platform/sdl/sdl_window.h"
#include "engine/render/gl/glyph_sheet.h"

namespace quiver::engine {

class Engine;
class GlRenderer;

/// The windowed run: events, then as many fixed ticks as real time asks for, then one frame
/// drawn where real time falls between the last two ticks.
class SdlGameLoop {
  public:
    /// Called on Escape (or a phone's back key); returns false to end the run.
    using BackAction = std::function<bool()>;
    /// A counter of real time, read once per pass; SDL's performance counter by default.
    using Counter = std::function<std::uint64_t()>;

    /// Opens the window; throws std::runtime_error when it or its GL context cannot be made.
    /// The renderer keeps what it makes once in `cacheDir` (none: made on every start).
    SdlGameLoop(Engine& engine, const WindowOptions& options,
                const std::filesystem::path& cacheDir = {});
    /// Runs in a window opened before, while the engine was being made, say (never null), with
    /// the glyph sheet read meanwhile, if it was (GlRenderer::ReadKeptGlyphSheet).
    SdlGameLoop(Engine& engine, std::unique_ptr<SdlWindow> window,
                const std::filesystem::path& cacheDir = {},
                std::optional<GlyphSheet> keptGlyphs = {});
    ~SdlGameLoop();
    SdlGameLoop(const SdlGameLoop&) = delete;
    SdlGameLoop& operator=(const SdlGameLoop&) = delete;

    /// From now on reads real time from `counter`, which counts `frequency` a second, and
    /// paces frames for a screen of `refreshRate` Hz (tests drive the loop with a made-up
    /// clock and screen).
    void UseClock(Counter counter, std::uint64_t frequency, int refreshRate);
    /// Runs until the window closes, the process is asked to stop, or `back` says to quit.
    void Run(const BackAction& back);
    /// One pass of the run: pending events, the ticks real time asks for, one frame drawn when
    /// there is something new (a tick, or real time moved on between ticks) and the screen is
    /// ready for it. In the background
    /// nothing ticks or draws. False once the run should end.
    bool Step(const BackAction& back);
    /// Called after every tick (a trace writer, say); none by default.
    void SetAfterTick(std::function<void()> afterTick) { afterTick_ = std::move(afterTick); }
    /// Whether a frame has reached the screen yet.
    bool FirstFrameShown() const { return shownFirst_; }

  private:
    /// Handles every pending event; false once the run should end.
    bool PumpEvents(const BackAction& back);
    void PublishScreenSize();
    /// Real seconds since the last call.
    double SecondsSinceLastPass();

    Engine& engine_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<GlRenderer> renderer_;
    SdlPointerInput pointer_;
    SdlAppLifecycle lifecycle_;
    FramePacer pacer_;
    FreedMemory freedMemory_;
    Counter counter_;
    double frequency_;
    std::uint64_t last_;
    bool shownFirst_ = false;
    std::function<void()> afterTick_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
};

}  // namespace quiver::engine
