/*
 * Drives an engine for a set number of ticks, with optional scripted input before each and an
 * optional trace after it. The runner owns neither the engine, the script nor the trace, so they
 * must outlive its use.
 */
#include "engine/platform/headless/headless_runner.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/platform/headless/input_script.h"
#include "engine/platform/headless/trace_writer.h"

namespace quiver::engine {

HeadlessRunner::HeadlessRunner(Engine& engine, InputScript* script, TraceWriter* trace,
                               BackAction back)
    : engine_(engine), script_(script), trace_(trace), back_(std::move(back)) {}

void HeadlessRunner::Run(std::int64_t frames) {
    if (trace_ != nullptr) {
        trace_->NoteLoads(engine_);  // the scene loaded before the first tick
    }
    for (std::int64_t i = 0; i < frames; ++i) {
        // The frame count plus one names the tick about to run. Quitting here skips that tick and
        // its trace.
        if (script_ != nullptr && !script_->QueueFrame(Time::FrameCount() + 1, back_)) {
            return;  // the game quit
        }
        engine_.Tick();
        if (trace_ != nullptr) {
            trace_->NoteLoads(engine_);
            trace_->WriteTick(engine_);
        }
    }
}

}  // namespace quiver::engine
