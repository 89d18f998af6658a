// The busiest shipped level replayed headless as `quiver sim` runs it, with and without the
// trace written to a file: how many times faster than real time the simulation goes.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "app/autoplay/level_run.h"
#include "engine/core/engine.h"
#include "engine/data/prefs.h"
#include "engine/data/scene_library.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/platform/headless/input_script.h"
#include "engine/platform/headless/trace_writer.h"
#include "fresh_program.h"
#include "game/level/game_manager.h"

namespace {

using namespace quiver::engine;

// Of the shipped levels, the one with the most enemies.
constexpr int kBusiestLevel = 39;
constexpr double kTicksPerSecond = 60.0;

/// The level scene loaded as a fresh `quiver sim` process has it.
struct LevelSession {
    LevelSession() : library(std::string(QUIVER_ASSETS_DIR) + "/scenes"), engine(library.Source()) {
        engine.LoadNow("GamePlay");
    }
    ~LevelSession() { Prefs::Close(); }

    static bool Prepared() {
        quiver::bench::StartFreshProgram(1, 1080, 1920);
        quiver::game::GameManager::SetLevelno(kBusiestLevel);
        return true;
    }

    bool prepared = Prepared();
    SceneLibrary library;
    Engine engine;
};

struct Recording {
    std::string script;
    std::int64_t ticks = 0;
};

/// The automatic player's win of the level, once, as an input script.
const Recording& Record() {
    static const Recording recording = [] {
        LevelSession session;
        quiver::app::LevelRun run(session.engine, 3, nullptr);
        Recording made;
        made.ticks = run.Play(kBusiestLevel).ticks;
        for (const std::string& line : run.script()) {
            made.script += line + '\n';
        }
        return made;
    }();
    return recording;
}

void BM_SimBusiestLevel(benchmark::State& state) {
    const bool traced = state.range(0) != 0;
    const Recording& recording = Record();
    const std::filesystem::path tracePath =
        std::filesystem::temp_directory_path() / "quiver_sim_bench_trace.jsonl";
    std::int64_t ticks = 0;
    for (auto _ : state) {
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
        trace.reset();
        out.close();
        session.reset();
        ticks += recording.ticks;
        state.ResumeTiming();
    }
    std::filesystem::remove(tracePath);
    state.counters["ticks"] = static_cast<double>(recording.ticks);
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
