// The game as a process, each paired with a floor run in turn with it (ratio per pair):
// - peak memory with Japanese text on screen (the tutorial drawn offscreen) against a process that
//   opens the same font face from its file and draws one Japanese line offscreen (target at most 1.5);
// - start to the interactive title in the window against a bare SDL window's first present (target
//   at most 1.5); the game quits right after presenting its first title frame;
// - the window's CPU share while the tutorial's looping hand plays, with the software renderer
//   (target under a quarter of a core; no floor).
// The window entries need a display: run under `xvfb-run -a`. This binary runs the floors itself
// (`--floor-font`, `--floor-window`).
#include <benchmark/benchmark.h>

#ifdef TRICKHOUSE_BENCH_SDL
#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backends/sdl/text_renderer.h"
#include "bench/paired.h"
#include "trickhouse/build_paths.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string g_self;  // this binary, for the floors

struct Run {
    bool ok = false;
    double wallSeconds = 0, cpuSeconds = 0;
    double peakMiB = 0;
};

// Runs a program to its end with extra environment entries; its output goes to /dev/null.
Run runProcess(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> envStore(env);
    for (char** e = environ; *e; ++e) envStore.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    Run r;
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return r;
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid) return r;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.cpuSeconds = static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
                   static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
    r.peakMiB = static_cast<double>(use.ru_maxrss) / 1024.0;  // kilobytes on Linux
    r.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return r;
}

std::string game() { return std::string(TRICKHOUSE_BIN) + "/trickhouse"; }

std::string freshDataDir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("trickhouse-bench-" + name);
    fs::remove_all(d);
    return d.string();
}

std::string scriptFile(const std::string& name, const std::string& text) {
    fs::path f = fs::temp_directory_path() / ("trickhouse-bench-" + name + ".cmds");
    std::ofstream(f) << text;
    return f.string();
}

bool haveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// Pairs two process runs; `metric` picks what is compared.
template <class Metric>
void pairProcesses(benchmark::State& state, const std::vector<std::string>& measured, const std::vector<std::string>& env,
                   const std::vector<std::string>& floor, Metric metric, const char* unit) {
    std::vector<double> ratios, a, b;
    bool measuredFirst = true;
    for (auto _ : state) {
        Run ra, rb;
        if (measuredFirst) {
            ra = runProcess(measured, env);
            rb = runProcess(floor);
        } else {
            rb = runProcess(floor);
            ra = runProcess(measured, env);
        }
        measuredFirst = !measuredFirst;
        if (!ra.ok || !rb.ok) {
            state.SkipWithError(!ra.ok ? "the game did not run to its end" : "the floor did not run to its end");
            return;
        }
        state.SetIterationTime(ra.wallSeconds);
        a.push_back(metric(ra));
        b.push_back(metric(rb));
        ratios.push_back(metric(ra) / metric(rb));
    }
    state.counters["ratio"] = bench::percentile(ratios, 0.5);
    state.counters["ratio_p10"] = bench::percentile(ratios, 0.1);
    state.counters["ratio_p90"] = bench::percentile(ratios, 0.9);
    state.counters[std::string("measured_") + unit] = bench::percentile(a, 0.5);
    state.counters[std::string("floor_") + unit] = bench::percentile(b, 0.5);
}

void BM_PeakMemoryJapaneseVsFontFloor(benchmark::State& state) {
    std::string shot = (fs::temp_directory_path() / "trickhouse-bench-ja.png").string();
    pairProcesses(state,
                  {game(), "--lang", "ja", "--scene", "Main", "--data-dir", freshDataDir("memory"), "--screenshot", shot,
                   "--frames", "60"},
                  {}, {g_self, "--floor-font"}, [](const Run& r) { return r.peakMiB; }, "MiB");
}
BENCHMARK(BM_PeakMemoryJapaneseVsFontFloor)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_StartToTitleVsBareWindow(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("needs a display (run under xvfb-run -a)");
        return;
    }
    // The script's first command waits one frame: the game quits after presenting that first frame.
    std::string script = scriptFile("title", "frames 1\nquit\n");
    pairProcesses(state, {game(), "--scene", "Title", "--lang", "ja", "--data-dir", freshDataDir("title")},
                  {"TRICKHOUSE_WINDOW_SCRIPT=" + script}, {g_self, "--floor-window"},
                  [](const Run& r) { return r.wallSeconds * 1e3; }, "ms");
}
BENCHMARK(BM_StartToTitleVsBareWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_TutorialHandCpuShare(benchmark::State& state) {
    if (!haveDisplay()) {
        state.SkipWithError("needs a display (run under xvfb-run -a)");
        return;
    }
    // A first-time player closes the tutorial over stage 0 and its hand loops. A run of one second
    // and one of five with the hand: the share is the extra CPU time of the longer run over its
    // extra wall time.
    const std::string close = "settle 3\ntap Panel/SafeArea/TutorialPanel/Window/OkBtn\n";
    std::string shortRun = scriptFile("hand-short", close + "wait 1\nquit\n");
    std::string longRun = scriptFile("hand-long", close + "wait 5\nquit\n");
    std::vector<double> shares;
    for (auto _ : state) {
        auto play = [&](const std::string& script) {
            return runProcess({game(), "--scene", "Main", "--data-dir", freshDataDir("hand")},
                              {"TRICKHOUSE_WINDOW_SCRIPT=" + script, "SDL_RENDER_DRIVER=software"});
        };
        Run s = play(shortRun), l = play(longRun);
        if (!s.ok || !l.ok) {
            state.SkipWithError("the game did not run to its end");
            return;
        }
        state.SetIterationTime(l.wallSeconds);
        shares.push_back((l.cpuSeconds - s.cpuSeconds) / std::max(1e-3, l.wallSeconds - s.wallSeconds));
    }
    state.counters["cores"] = bench::percentile(shares, 0.5);
    state.counters["cores_p10"] = bench::percentile(shares, 0.1);
    state.counters["cores_p90"] = bench::percentile(shares, 0.9);
}
BENCHMARK(BM_TutorialHandCpuShare)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The memory floor: the same face opened from its file, one Japanese line drawn offscreen.
int floorFont() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 1;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    TTF_Font* f = sdlapp::FontFiles::instance().open(sdlapp::Script::Japanese, false, 24);
    if (!r || !f) return 1;
    SDL_Surface* line = TTF_RenderUTF8_Blended(f, "部屋の中をタップしてアイテムを探そう。", SDL_Color{0, 0, 0, 255});
    SDL_Texture* t = line ? SDL_CreateTextureFromSurface(r, line) : nullptr;
    if (!t) return 1;
    SDL_Rect dst{10, 10, line->w, line->h};
    SDL_RenderCopy(r, t, nullptr, &dst);
    SDL_RenderPresent(r);
    return 0;
}

// The start-up floor: a bare window, cleared and presented once, as the game opens its own.
int floorWindow() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    g_self = fs::canonical("/proc/self/exe").string();
    if (argc > 1 && std::strcmp(argv[1], "--floor-font") == 0) return floorFont();
    if (argc > 1 && std::strcmp(argv[1], "--floor-window") == 0) return floorWindow();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
#else
BENCHMARK_MAIN();
#endif
