#pragma once
// Draws a frame's draw list on an SDL renderer: the canvas letterboxed in the output, upright
// rectangles as filled rectangles, other shapes and sprite parts as pictures drawn once and kept
// while the shape stays the same (see shape_cache.h), texts through the text renderer, everything
// clipped to the canvas. Nothing is allocated per item in a frame that looks like the one before.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "backends/sdl/shape_cache.h"
#include "backends/sdl/shape_mesh.h"
#include "backends/sdl/text_renderer.h"
#include "backends/common/viewport.h"
#include "engine/ui/draw_list.h"

namespace sdlapp {

using backend_common::Viewport;

class Renderer {
public:
    // keepShapes: shapes drawn once into pictures kept for later frames (a window); without it each
    // shape is drawn straight into the frame (a one-off picture, where a cache would only cost memory).
    explicit Renderer(SDL_Renderer* r, bool keepShapes = true)
        : r_(r), text_(r), shapes_(r), cacheShapes_(keepShapes && shapes_.available()) {}
    ~Renderer();
    // Clears the output and draws the list over it, letterboxed. With `area`, only those output
    // pixels are drawn again (the rest is the frame before, which the output must have kept).
    void draw(const eng::DrawList& list, const Viewport& view, const SDL_Rect* area = nullptr);

private:
    void shape(const eng::DrawItem& item, const eng::Affine& view);
    // Upright rectangles as filled rectangles; false when the item is not one.
    bool uprightRect(const eng::DrawItem& item, const eng::Affine& m);
    void fillRect(float x0, float y0, float x1, float y1, SDL_Color c);
    // Downloaded pictures, decoded once and kept by their bytes (held here, so the key stays valid);
    // a null texture: not decodable, the shape stands in.
    void picture(const eng::DrawItem& item, const eng::Affine& view);
    std::map<const std::string*, std::pair<std::shared_ptr<const std::string>, SDL_Texture*>> pictures_;
    SDL_Renderer* r_;
    TextRenderer text_;
    ShapeCache shapes_;
    bool cacheShapes_;
    // Without pictures (a renderer that cannot draw into textures), meshes drawn each frame.
    ShapeScratch scratch_;
    Mesh mesh_;
    SDL_Rect clip_{0, 0, 0, 0};  // the canvas in output pixels
};

}  // namespace sdlapp
