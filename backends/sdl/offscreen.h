#pragma once
// Drawing without a display: a software renderer on a memory surface, for --screenshot and the
// headless driver's screenshot command; and saving what any renderer shows as a PNG.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "backends/sdl/renderer.h"

namespace app {
class App;
}

namespace sdlapp {

class Offscreen {
public:
    // An output of w x h pixels; null with a message when SDL cannot make one.
    static std::unique_ptr<Offscreen> create(int w, int h, std::string& error);
    ~Offscreen();
    bool save(const eng::DrawList& list, const std::string& file, std::string& error);
    // Draws the list and returns its pixels (32 bits, in the surface's format), valid until the next draw.
    const SDL_Surface* draw(const eng::DrawList& list);
    // Where a canvas `canvasH` high lands on the surface (DrawList::canvas).
    Viewport view(float canvasH) const { return Viewport::fit(surface_->w, surface_->h, canvasH); }

private:
    Offscreen() = default;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Renderer> drawer_;
};

// Writes what `r` shows (w x h pixels) to a PNG file; false with a message.
bool savePng(SDL_Renderer* r, int w, int h, const std::string& file, std::string& error);

// The screenshot hook of the headless driver: draws the game's current frame offscreen at the
// window size of its options.
std::function<bool(const std::string& file, std::string& error)> screenshotHook(app::App& game);

}  // namespace sdlapp
