// The game in a phone's browser: the page calls main once its files are ready, then every
// animation frame steps the game in fixed 1/60 s steps and draws it on the canvas. With the
// "driver" option the page drives it line by line instead (as the headless driver does), for tests.
#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/driver.h"
#include "app/inspect.h"
#include "app/safe_area.h"
#include "backends/common/viewport.h"
#include "backends/web/canvas_renderer.h"
#include "backends/web/web_audio.h"
#include "backends/web/web_platform.h"
#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kMaxBehind = 0.25;  // after a stall, catch up at most this much
constexpr double kCheckAfter = 0.5;  // seconds of play before the scene files are checked

struct Page {
    std::unique_ptr<app::App> game;
    bool driverMode = false;  // stepped only by driver commands
    std::unique_ptr<app::Driver> driver;
    std::ostringstream driverOut;
    std::string driverReply;
    web::CanvasRenderer renderer;
    web::WebAudioOut* audio = nullptr;  // held by the game's platform
    int width = 1080, height = 1920;  // the canvas's backing pixels
    double last = 0, behind = 0, sinceSync = 0, played = 0;
    bool checking = false;  // scene files still to check, one a frame once the title is up
    uint64_t drawn = 0;
    bool redraw = true;
};
Page* g_page = nullptr;

EM_JS(void, js_show_error, (const char* text), {
    const e = document.getElementById("error");
    if (e) { e.textContent = UTF8ToString(text); e.style.display = "block"; }
    console.error(UTF8ToString(text));
});
// Files written in the data folder (the analytics queue) go to the browser's database now and then.
EM_JS(void, js_sync_data, (), {
    if (typeof FS !== "undefined" && FS.syncfs) FS.syncfs(false, (err) => { if (err) console.error("data not saved: " + err); });
});

backend_common::Viewport viewport() {
    return backend_common::Viewport::fit(g_page->width, g_page->height, g_page->game->world().canvasSize().y);
}

void frame() {
    Page& p = *g_page;
    const double now = emscripten_get_now() / 1000.0;
    p.behind = std::min(kMaxBehind, p.behind + std::max(0.0, now - p.last));
    p.last = now;
    int steps = 0;
    while (p.behind >= kStep) {
        p.game->frame(app::App::kFrame);
        p.behind -= kStep;
        ++steps;
    }
    p.sinceSync += steps * kStep;
    p.played += steps * kStep;
    if (p.checking && p.played > kCheckAfter) {
        std::vector<std::string> problems;
        p.checking = p.game->checkNextScene(problems);
        if (!problems.empty()) {
            js_show_error(("The game cannot go on: " + app::contentProblemsText(problems)).c_str());
            emscripten_cancel_main_loop();
            return;
        }
    }
    if (p.sinceSync > 3) {
        p.sinceSync = 0;
        js_sync_data();
    }
    if (p.driver) p.driverOut.str("");  // events of play between two queries are not kept
    if (steps == 0 && !p.redraw) return;
    eng::DrawList list = eng::buildDrawList(p.game->world());
    if (list.signature == p.drawn && !p.redraw) return;
    p.renderer.draw(list, viewport());
    p.drawn = list.signature;
    p.redraw = false;
}

}  // namespace

// Pointer input in the canvas's backing pixels: 0 down, 1 move, 2 up.
extern "C" EMSCRIPTEN_KEEPALIVE void th_pointer(int kind, float x, float y) {
    if (!g_page || !g_page->game || g_page->driverMode) return;
    eng::Vec2 c = viewport().toCanvas({x, y});
    auto& events = g_page->game->world().events();
    if (kind == 0) events.pointerDown(c);
    else if (kind == 1) events.pointerMove(c);
    else events.pointerUp(c);
}

extern "C" EMSCRIPTEN_KEEPALIVE void th_resize(int width, int height) {
    if (!g_page) return;
    g_page->width = std::max(1, width);
    g_page->height = std::max(1, height);
    // A page driven by commands keeps the canvas of its options, as the native driver does.
    if (g_page->game && !g_page->driverMode) g_page->game->setOutputSize(g_page->width, g_page->height);
    g_page->redraw = true;
}

extern "C" EMSCRIPTEN_KEEPALIVE void th_audio_unlocked() {
    if (!g_page) return;
    if (g_page->audio) g_page->audio->unlock();
    g_page->redraw = true;
}

// One driver command; returns its JSON lines. A page that is played by touch answers only the
// commands that look without changing anything (state, targets, texts).
extern "C" EMSCRIPTEN_KEEPALIVE const char* th_driver(const char* line) {
    if (!g_page || !g_page->game) return "{\"type\":\"error\",\"message\":\"the game has not started\"}\n";
    const std::string text = line ? line : "";
    const std::string cmd = text.substr(0, text.find(' '));
    if (!g_page->driverMode && cmd != "state" && cmd != "targets" && cmd != "texts")
        return "{\"type\":\"error\",\"message\":\"a played page answers only state, targets and texts\"}\n";
    g_page->driverOut.str("");
    // Made at the first command, so what start-up wrote for the driver comes with that command.
    if (!g_page->driver) {
        g_page->driver = std::make_unique<app::Driver>(*g_page->game, g_page->driverOut);
        if (g_page->driverMode) g_page->driver->begin();
        else g_page->game->platform().logToStderr = true;  // a played page keeps its console log
    }
    g_page->driver->handle(text);
    g_page->driverReply = g_page->driverOut.str();
    return g_page->driverReply.c_str();
}

// Where a finger would tap the object at PATH, in the canvas's backing pixels, as "x y"; empty
// when it is not shown; "slot:N" names the item bar's slot N. Lets a test play with real touches.
extern "C" EMSCRIPTEN_KEEPALIVE const char* th_point(const char* path) {
    static std::string reply;
    reply.clear();
    if (!g_page || !g_page->game) return reply.c_str();
    eng::World& w = g_page->game->world();
    std::string name = path ? path : "";
    if (name.rfind("slot:", 0) == 0) {  // "slot:N": the item bar's slot N
        auto slots = g_page->game->game().itemSlotPaths();
        const size_t n = static_cast<size_t>(std::atoi(name.c_str() + 5));
        name = n < slots.size() ? slots[n] : "";
    }
    eng::GameObject* o = name.empty() ? nullptr : w.findByPath(name);
    if (!o || !o->activeInHierarchy()) return reply.c_str();
    auto point = app::reachablePoint(w, o, "button");
    eng::Vec2 px = viewport().toPixels(point ? *point : o->worldBounds().center());
    reply = std::to_string(px.x) + " " + std::to_string(px.y);
    return reply.c_str();
}

// Starts the game; the page calls it with the options of its address once the data folder is read.
extern "C" EMSCRIPTEN_KEEPALIVE int th_start(const char* optionLine) {
    std::vector<std::string> words{"trickhouse"};
    std::istringstream in(optionLine ? optionLine : "");
    for (std::string w; in >> w;) words.push_back(w);
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    app::Options opts;
    std::string error;
    bool help = false;
    if (!app::parseOptions(static_cast<int>(argv.size()), argv.data(), opts, error, help)) {
        js_show_error(("trickhouse: " + error).c_str());
        return 64;
    }
    if (opts.lang.empty()) opts.lang = web::browserLanguage();
    if (opts.dataDir.empty()) opts.dataDir = "/data";
    g_page = new Page();
    auto platform = std::make_unique<web::WebPlatform>();
    if (!app::safeAreaFromOption(opts.safeArea, opts.width, opts.height, platform->safeArea, error)) {
        js_show_error(("trickhouse: " + error).c_str());
        return 64;
    }
    if (!opts.headless) {
        auto audio = std::make_unique<web::WebAudioOut>();
        g_page->audio = audio.get();
        platform->setAudio(std::move(audio));
    }
    g_page->game = std::make_unique<app::App>(opts, std::move(platform));
    // A played page shows its title first and checks the scene files behind it; a driven one checks
    // them at once, as the native driver does.
    if (!g_page->game->init(error, !opts.headless)) {
        js_show_error(("The game cannot start: " + error).c_str());
        return 2;
    }
    if (opts.headless) {
        g_page->driverMode = true;
        return 0;
    }
    g_page->last = emscripten_get_now() / 1000.0;
    g_page->checking = true;
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}

int main() { return 0; }
