// The trace line of every tick of the busiest level, built and handed to a stream that keeps
// nothing: the trace's own cost per tick, without the tick itself or the file system.
#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>

#include <benchmark/benchmark.h>

#include "busiest_level.h"
#include "engine/platform/headless/headless_runner.h"
#include "engine/platform/headless/input_script.h"
#include "engine/platform/headless/trace_writer.h"

namespace {

using namespace quiver::engine;
using quiver::bench::LevelSession;
using quiver::bench::Recording;

/// Takes every byte and keeps none.
class DiscardingBuffer final : public std::streambuf {
  protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

/// The recorded win played again and again, a tick at a time, with a trace listening.
class Replay {
  public:
    explicit Replay(std::ostream& out) : out_(out) {}

    /// Runs the next tick, starting the level afresh after its last one.
    void Tick() {
        if (played_ == Recorded().ticks) {
            Restart();
        }
        runner_->Run(1);
        ++played_;
    }
    void WriteTrace() { trace_->WriteTick(session_->engine); }

  private:
    static const Recording& Recorded() { return quiver::bench::RecordBusiestLevel(); }

    void Restart() {
        runner_.reset();
        trace_.reset();
        session_.reset();
        session_ = std::make_unique<LevelSession>();
        script_ = std::make_unique<InputScript>(InputScript::Parse(Recorded().script, "recorded"));
        trace_ = std::make_unique<TraceWriter>(out_);
        // The runner writes no trace itself: the bench times that alone.
        runner_ = std::make_unique<HeadlessRunner>(session_->engine, script_.get(), nullptr);
        played_ = 0;
    }

    std::ostream& out_;
    std::unique_ptr<LevelSession> session_;
    std::unique_ptr<InputScript> script_;
    std::unique_ptr<TraceWriter> trace_;
    std::unique_ptr<HeadlessRunner> runner_;
    std::int64_t played_ = Recorded().ticks;
};

void BM_TraceLineBusiestLevel(benchmark::State& state) {
    DiscardingBuffer discard;
    std::ostream out(&discard);
    Replay replay(out);
    for (auto _ : state) {
        replay.Tick();
        const auto start = std::chrono::steady_clock::now();
        replay.WriteTrace();
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
    }
}
BENCHMARK(BM_TraceLineBusiestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
