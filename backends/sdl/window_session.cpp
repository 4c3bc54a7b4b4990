#include "backends/sdl/window_session.h"

#include "app/crash_replay.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/safe_area.h"
#include "backends/common/frame_damage.h"
#include "backends/sdl/offscreen.h"
#include "backends/sdl/sdl_audio.h"
#include "backends/sdl/sdl_platform.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"

namespace sdlapp {

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr double kMaxBehind = 0.25;  // after a stall the game skips ahead instead of racing to catch up

}  // namespace

WindowSession::~WindowSession() {
    game_.reset();  // closes the audio device with the platform
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (subsystems_) {
        FontFiles::instance().closeAhead();
        TTF_Quit();
        SDL_Quit();
    }
}

bool WindowSession::open(std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches come as finger events only
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the click that focuses the window counts
    // A software renderer's frames go to the window as they are, not uploaded each frame as a
    // texture through a GL driver (which, without a GPU, is itself drawing in software).
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window (") + SDL_GetError() + "); --headless runs without one";
        return false;
    }
    subsystems_ = true;
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return false;
    }
    auto platform = std::make_unique<SdlPlatform>();
    if (!app::safeAreaFromOption(opts_.safeArea, opts_.width, opts_.height, platform->safeArea, error)) return false;
    auto audio = std::make_unique<SdlAudioOut>(*platform);
    audio->open();  // without a device the game goes on silently (logged once)
    platform->setAudio(std::move(audio));
    game_ = std::make_unique<app::App>(opts_, std::move(platform));

    // The game reads and checks its content, and the faces its language draws with are opened,
    // while the window and its renderer are made: both take a good part of the start. The game's
    // start touches no window and the window none of the game, and nothing draws text before the join.
    std::string initError;
    bool started = false;
    std::thread starter([&] {
        started = game_->init(initError);
        if (started) FontFiles::instance().openAhead(scriptForLanguage(game_->world().platform().language));
    });
    struct Join {
        std::thread& t;
        ~Join() {
            if (t.joinable()) t.join();
        }
    } join{starter};
    window_ = SDL_CreateWindow("Trickhouse", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, opts_.width, opts_.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 90, 160);
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdlRenderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_);
    // The software renderer draws into the window's own pixels, which stay as they were between
    // frames, so a frame can draw again only what changed. Other renderers' buffers do not keep.
    SDL_RendererInfo info;
    keepsFrame_ = SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && std::string(info.name) == "software";
    starter.join();
    if (!started) {
        error = "cannot start: " + initError;
        return false;
    }
    fitCanvas();
    if (!opts_.record.empty() && !recorder_.open(opts_.record, error)) return false;
    app::crash_replay::armFor(*game_);
    recorder_.keepCrashTrail();
    if (const char* file = std::getenv("TRICKHOUSE_WINDOW_SCRIPT"); file && *file) {
        script_ = std::make_unique<WindowScript>();
        if (!script_->load(file, error)) return false;
    }
    return true;
}

void WindowSession::fitCanvas() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    game_->setOutputSize(w, h);
}

Viewport WindowSession::viewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    return Viewport::fit(w, h, game_->world().canvasSize().y);
}

// Window coordinates are in points; the renderer's output is in pixels (more on high-DPI screens).
eng::Vec2 WindowSession::windowToCanvas(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Viewport v = viewport();
    return v.toCanvas({x * static_cast<float>(v.outputW) / static_cast<float>(std::max(ww, 1)),
                       y * static_cast<float>(v.outputH) / static_cast<float>(std::max(wh, 1))});
}

eng::Vec2 WindowSession::canvasToWindow(eng::Vec2 c) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    Viewport v = viewport();
    eng::Vec2 px = v.toPixels(c);
    return {px.x * static_cast<float>(ww) / static_cast<float>(std::max(v.outputW, 1)),
            px.y * static_cast<float>(wh) / static_cast<float>(std::max(v.outputH, 1))};
}

void WindowSession::pointer(Finger kind, eng::Vec2 p) {
    eng::World& w = game_->world();
    switch (kind) {
        case Finger::Down:
            recorder_.press(w, game_->game(), p);
            w.events().pointerDown(p);
            break;
        case Finger::Move:
            recorder_.move(w, p);
            w.events().pointerMove(p);
            break;
        case Finger::Up:
            recorder_.release(w, p);
            w.events().pointerUp(p);
            break;
    }
    needDraw_ = true;
}

void WindowSession::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) fitCanvas();
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_RESTORED)
                needDraw_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ || mouseDown_) break;
            mouseDown_ = true;
            pointer(Finger::Down, windowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            pointer(Finger::Move, windowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            pointer(Finger::Up, windowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // One finger on a touch screen plays; others are ignored until it lifts. Finger positions
            // are 0..1 of the window. Touch pads move the mouse, which is handled above.
            if (SDL_GetTouchDeviceType(e.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) break;
            if (e.type == SDL_FINGERDOWN) {
                if (finger_ || mouseDown_) break;
                finger_ = e.tfinger.fingerId;
            } else if (!finger_ || *finger_ != e.tfinger.fingerId) {
                break;
            }
            int ww = 1, wh = 1;
            SDL_GetWindowSize(window_, &ww, &wh);
            eng::Vec2 p = windowToCanvas(e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            Finger kind = e.type == SDL_FINGERDOWN ? Finger::Down : e.type == SDL_FINGERUP ? Finger::Up : Finger::Move;
            if (kind == Finger::Up) finger_.reset();
            pointer(kind, p);
            break;
        }
        default:
            break;
    }
}

bool WindowSession::draw(eng::DrawList list, bool whole) {
    const Viewport v = viewport();
    const bool sameOutput = shown_ && v.outputW == shownView_.outputW && v.outputH == shownView_.outputH;
    if (whole || !keepsFrame_ || !sameOutput) {
        renderer_->draw(list, v);
    } else {
        const backend_common::FrameDamage d = backend_common::frameDamage(*shown_, list, v.canvasToPixels());
        if (d.empty()) return false;  // looks the same: nothing to draw or show
        if (d.whole) {
            renderer_->draw(list, v);
        } else {
            const int x0 = static_cast<int>(std::floor(d.x0)), y0 = static_cast<int>(std::floor(d.y0));
            const SDL_Rect area{x0, y0, static_cast<int>(std::ceil(d.x1)) - x0, static_cast<int>(std::ceil(d.y1)) - y0};
            renderer_->draw(list, v, &area);
        }
    }
    shown_ = std::move(list);
    shownView_ = v;
    return true;
}

bool WindowSession::screenshot(const std::string& file, std::string& error) {
    draw(eng::buildDrawList(game_->world()), true);
    Viewport v = viewport();
    bool ok = savePng(sdlRenderer_, v.outputW, v.outputH, file, error);
    SDL_RenderPresent(sdlRenderer_);
    return ok;
}

int WindowSession::run() {
    std::string error;
    if (!open(error)) {
        std::cerr << "trickhouse: " << error << "\n";
        return 2;
    }
    ScriptHost host;
    host.windowId = SDL_GetWindowID(window_);
    host.toWindow = [this](eng::Vec2 c) { return canvasToWindow(c); };
    host.screenshot = [this](const std::string& f, std::string& err) { return screenshot(f, err); };

    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double behind = kStep;  // real time not yet stepped: the first frame is stepped at once
    uint64_t drawn = 0;
    bool stepped = false;
    int exitCode = 0;
    while (running_) {
        // Sleep until input arrives or the next step is due.
        int waitMs = static_cast<int>(std::ceil(std::max(0.0, kStep - behind) * 1000));
        SDL_Event e;
        if (SDL_WaitEventTimeout(&e, waitMs)) {
            handle(e);
            while (SDL_PollEvent(&e)) handle(e);
        }
        Uint64 now = SDL_GetPerformanceCounter();
        behind = std::min(kMaxBehind, behind + static_cast<double>(now - last) / static_cast<double>(freq));
        last = now;

        int steps = 0;
        while (behind >= kStep && running_) {
            if (script_) {
                auto status = script_->tick(*game_, host);
                if (status == WindowScript::Status::Failed) {
                    std::cerr << "trickhouse: " << script_->error() << "\n";
                    exitCode = 3;
                    running_ = false;
                    break;
                }
                if (status == WindowScript::Status::Quit) {
                    running_ = false;
                    break;
                }
            }
            game_->frame(app::App::kFrame);
            behind -= kStep;
            ++steps;
            if (script_) break;  // scripted events go one frame at a time
        }
        if (steps > 0) stepped = true;
        // Nothing is loaded before the game's first step: the first frame shown is one it has made.
        if (!running_ || !stepped || (steps == 0 && !needDraw_)) continue;
        eng::DrawList list = eng::buildDrawList(game_->world());
        if (list.signature == drawn && !needDraw_) continue;
        drawn = list.signature;
        if (draw(std::move(list), needDraw_)) SDL_RenderPresent(sdlRenderer_);
        needDraw_ = false;
    }
    recorder_.finish(game_->world());
    return exitCode;
}

}  // namespace sdlapp
