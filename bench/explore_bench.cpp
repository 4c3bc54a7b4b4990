// The stage explorer on the stage at scene position 49 (the bears): states explored per second, in the default run (one
// game, the main scene reloaded for each fresh start, known actions walked from the live play),
// with every action from a fresh start (plain breadth-first replay), and with a brand-new game for
// every fresh start.
#include <benchmark/benchmark.h>

#include <string>

#include "app/explore/explorer.h"
#include "app/explore/play_session.h"

namespace {

constexpr int kStage = 49;

void exploreStage(benchmark::State& state, bool freshApp, bool reuse) {
    app::SessionOptions s;
    s.app.lang = "en";
    s.freshApp = freshApp;
    app::PlaySession play(s);
    std::string error;
    if (!play.open(error)) {
        state.SkipWithError(("the game does not start: " + error).c_str());
        return;
    }
    app::ExploreOptions o;
    o.reuseLiveState = reuse;
    o.verify = false;  // the search alone
    app::Explorer explorer(play, o);
    double states = 0, commands = 0, restarts = 0;
    for (auto _ : state) {
        app::StageReport r = explorer.explore(kStage);
        if (!r.clear) {
            state.SkipWithError("stage 49 was not cleared");
            return;
        }
        states += static_cast<double>(r.states);
        commands += static_cast<double>(r.commands);
        restarts += r.restarts;
    }
    state.counters["states/s"] = benchmark::Counter(states, benchmark::Counter::kIsRate);
    state.counters["commands/s"] = benchmark::Counter(commands, benchmark::Counter::kIsRate);
    state.counters["states"] = benchmark::Counter(states, benchmark::Counter::kAvgIterations);
    state.counters["fresh_starts"] = benchmark::Counter(restarts, benchmark::Counter::kAvgIterations);
}

void BM_ExploreStage49(benchmark::State& state) { exploreStage(state, false, true); }
void BM_ExploreStage49_PlainReplay(benchmark::State& state) { exploreStage(state, false, false); }
void BM_ExploreStage49_FreshGame(benchmark::State& state) { exploreStage(state, true, true); }

BENCHMARK(BM_ExploreStage49)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExploreStage49_PlainReplay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExploreStage49_FreshGame)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
