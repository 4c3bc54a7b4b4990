// The main scene as the game uses it: a reload with its 64 stage positions and all panels (every
// frame_fraction: the time of one iteration as a share of a 60 Hz frame (16.7 ms).
// stage start reloads it), one frame of a running stage, and one frame drawn offscreen at 540x960.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "apps/core/app.h"
#include "apps/core/driver.h"
#include "backends/headless/headless_platform.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "engine/ui/draw_list.h"

#ifdef TRICKHOUSE_BENCH_SDL
#include <SDL.h>

#include "backends/sdl/renderer.h"
#include "backends/common/viewport.h"
#endif

namespace {

struct Game {
    std::ostringstream out;
    std::unique_ptr<app::App> app;
    std::unique_ptr<app::Driver> driver;
    Game() {
        app::Options opts;
        opts.headless = true;
        opts.lang = "en";
        opts.dataDir = (std::filesystem::temp_directory_path() / "trickhouse-bench").string();
        std::filesystem::remove_all(opts.dataDir);
        app = std::make_unique<app::App>(opts, std::make_unique<headless::HeadlessPlatform>());
        app->platform().logToStderr = false;
        std::string error;
        if (!app->init(error)) throw std::runtime_error(error);
        app->prefs().setInt("TUTORIAL_DONE", 1);
        driver = std::make_unique<app::Driver>(*app, out);
        driver->handle("start 0");
    }
};

Game& game() {
    static Game g;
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

#ifdef TRICKHOUSE_BENCH_SDL
void BM_RenderedFrameOffscreen(benchmark::State& state) {
    auto& g = game();
    g.driver->handle("start 0");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    {
        sdlapp::Renderer drawer(r);
        auto view = backend_common::Viewport::fit(540, 960);
        for (auto _ : state) {
            eng::DrawList list = eng::buildDrawList(g.app->world());
            drawer.draw(list, view);
            SDL_RenderPresent(r);
        }
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    state.counters["frame_fraction"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RenderedFrameOffscreen)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

BENCHMARK_MAIN();
