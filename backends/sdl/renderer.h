#pragma once
// Draws a frame's draw list on an SDL renderer: the canvas letterboxed in the output, shapes and
// sprites as triangle meshes, texts through the text renderer, everything clipped to the canvas.
#include <SDL.h>

#include "backends/sdl/shape_mesh.h"
#include "backends/sdl/text_renderer.h"
#include "backends/common/viewport.h"
#include "engine/ui/draw_list.h"

namespace sdlapp {

using backend_common::Viewport;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* r) : r_(r), text_(r) {}
    // Clears the output and draws the list over it, letterboxed.
    void draw(const eng::DrawList& list, const Viewport& view);

private:
    void shape(const eng::DrawItem& item, const eng::Affine& view);
    void flush();
    SDL_Renderer* r_;
    TextRenderer text_;
    Mesh mesh_;
    SDL_Rect clip_{0, 0, 0, 0};  // the canvas in output pixels
};

}  // namespace sdlapp
