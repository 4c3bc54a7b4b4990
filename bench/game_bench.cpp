// The main scene as the game uses it: a reload with its 64 stage positions and all panels (every
// stage start reloads it) and one frame of a running stage. frame_fraction: the time of one
// iteration as a share of a 60 Hz frame (16.7 ms). Rendered frames are in render_bench.
#include <benchmark/benchmark.h>

#include "bench/bench_game.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace {

bench::BenchGame& game() {
    static bench::BenchGame g;
    return g;
}

void BM_MainSceneReload(benchmark::State& state) {
    auto& g = game();
    eng::World& w = g.app->world();
    for (auto _ : state) {
        w.scenes().loadScene("Main");
        w.step(app::App::kFrame);  // the load happens at the start of this frame
    }
    state.counters["frame_fraction"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MainSceneReload)->Unit(benchmark::kMillisecond);

void BM_RunningStageFrame(benchmark::State& state) {
    auto& g = game();
    g.driver->handle("start 0");
    for (auto _ : state) g.app->frame(app::App::kFrame);
    state.counters["frame_fraction"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RunningStageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
