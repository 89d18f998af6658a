// The busiest shipped level replayed headless as `quiver sim` runs it, with and without the
// trace written to a file: how many times faster than real time the simulation goes.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include <benchmark/benchmark.h>

#include "busiest_level.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/platform/headless/input_script.h"
#include "engine/platform/headless/trace_writer.h"

namespace {

using namespace quiver::engine;
using quiver::bench::LevelSession;
using quiver::bench::Recording;

// Turns a number of ticks into seconds of play.
constexpr double kTicksPerSecond = 60.0;

// The recording is made before the timed loop and shared by both trace settings. Every pass
// replays it in a new session, because the script only fits a level that starts from the same
// state.
void BM_SimBusiestLevel(benchmark::State& state) {
    const bool traced = state.range(0) != 0;
    const Recording& recording = quiver::bench::RecordBusiestLevel();
    const std::filesystem::path tracePath =
        std::filesystem::temp_directory_path() / "quiver_sim_bench_trace.jsonl";
    std::int64_t ticks = 0;
    for (auto _ : state) {
        // Loading the level, parsing the script and opening the trace are kept out of the time;
        // only the run itself is measured.
        state.PauseTiming();
        auto session = std::make_unique<LevelSession>();
        InputScript script = InputScript::Parse(recording.script, "recorded");
        std::ofstream out;
        std::unique_ptr<TraceWriter> trace;
        if (traced) {
            out.open(tracePath, std::ios::trunc);
            trace = std::make_unique<TraceWriter>(out);
        }
        HeadlessRunner runner(session->engine, &script, trace.get());
        state.ResumeTiming();
        runner.Run(recording.ticks);
        state.PauseTiming();
        // The writer goes before the stream it was given is closed, and the session ends before
        // the next pass starts a fresh one.
        trace.reset();
        out.close();
        session.reset();
        ticks += recording.ticks;
        state.ResumeTiming();
    }
    std::filesystem::remove(tracePath);
    state.counters["ticks"] = static_cast<double>(recording.ticks);
    // Simulated seconds per second of wall clock: 36,000 ticks are 600 seconds of play, and done
    // in 2 seconds they give 300.
    state.counters["x_real_time"] = benchmark::Counter(static_cast<double>(ticks) / kTicksPerSecond,
                                                       benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimBusiestLevel)
    ->ArgName("trace")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
