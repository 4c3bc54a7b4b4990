#pragma once
// The game in a desktop window: 9:16 canvas letterboxed in a resizable, high-DPI aware window;
// mouse and touch as one finger; the game stepped 60 times per second of real time; a frame drawn
// (with vsync) only when what it shows changed or input arrived, so a room at rest sleeps; where the
// renderer keeps its frame, only the part that changed is drawn again.
#include <SDL.h>

#include <memory>
#include <optional>

#include "app/app.h"
#include "app/options.h"
#include "backends/sdl/renderer.h"
#include "backends/sdl/session_recorder.h"
#include "backends/sdl/window_script.h"

namespace sdlapp {

class WindowSession {
public:
    explicit WindowSession(app::Options opts) : opts_(std::move(opts)) {}
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;
    // Runs until the window closes; returns the exit code.
    int run();

private:
    bool open(std::string& error);
    void handle(const SDL_Event& e);
    enum class Finger { Down, Move, Up };
    void pointer(Finger kind, eng::Vec2 canvas);
    Viewport viewport() const;
    // The canvas takes the shape of the window's drawing area (taller windows get a taller canvas).
    void fitCanvas();
    eng::Vec2 windowToCanvas(float x, float y) const;
    eng::Vec2 canvasToWindow(eng::Vec2 c) const;
    // Draws a frame: all of it when `whole`, else only what changed since the frame shown (where the
    // renderer keeps its frame). False when it would look the same as that frame: nothing to show.
    bool draw(eng::DrawList list, bool whole);
    bool screenshot(const std::string& file, std::string& error);

    app::Options opts_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool keepsFrame_ = false;
    std::optional<eng::DrawList> shown_;  // what the window shows now
    Viewport shownView_;
    std::unique_ptr<app::App> game_;
    SessionRecorder recorder_;
    std::unique_ptr<WindowScript> script_;
    bool running_ = true;
    bool needDraw_ = true;
    bool mouseDown_ = false;
    std::optional<SDL_FingerID> finger_;
    bool subsystems_ = false;
};

}  // namespace sdlapp
