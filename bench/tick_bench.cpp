/*
 * Times an engine tick over 1,000, 10,000 and 100,000 nodes, each with a component whose update is
 * one addition, so the engine's own cost per node dominates.
 */
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace {

using namespace quiver::engine;

class Spinner : public Component {
  public:
    void Update() override { angle += 1.0f; }
    float angle = 0.0f;
};

void BM_TickTenThousandNodes(benchmark::State& state) {
    Engine engine([](const std::string& name) { return std::make_unique<Scene>(name); });
    auto scene = std::make_unique<Scene>("Bench");
    for (int i = 0; i < state.range(0); ++i) {
        scene->CreateNode("node")->AddComponent<Spinner>();
    }
    engine.SetScene(std::move(scene));
    // One tick runs untimed, so work the engine does only on its first tick stays out of the loop.
    engine.Tick();
    for (auto _ : state) {
        engine.Tick();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickTenThousandNodes)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
