#pragma once
// Triangles for the renderer: the outlines of the engine's shapes as convex polygons, and a mesh
// that fills them with soft (anti-aliased) edges, rings for outlines, and textured quads.
#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {
struct DrawItem;
}

namespace sdlapp {

// The edge of a shape of `size` in its local space (origin top-left, y down), as a convex polygon.
// `radius` is the corner radius of round and the thickness of line; `pixelsPerUnit` sets how finely
// curves are cut. Empty for an unknown kind or a shape with no area.
std::vector<eng::Vec2> shapeOutline(const std::string& kind, eng::Vec2 size, float radius, float pixelsPerUnit);

// The polygon moved inward by `d` (outward when negative), whichever way it winds.
std::vector<eng::Vec2> offsetConvex(const std::vector<eng::Vec2>& pts, float d);

SDL_Color toSdl(eng::Color c);

class Mesh {
public:
    // A convex polygon in pixels, with a one-pixel soft edge.
    void fillConvex(const std::vector<eng::Vec2>& px, SDL_Color c);
    // The band between a polygon and the same polygon moved inward, both in pixels (same count),
    // with a soft outer edge.
    void ring(const std::vector<eng::Vec2>& outer, const std::vector<eng::Vec2>& inner, SDL_Color c);
    // Moves every vertex by `offset` pixels.
    void shift(eng::Vec2 offset);
    bool empty() const { return indices_.empty(); }
    void clear() {
        vertices_.clear();
        indices_.clear();
    }
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }

private:
    int add(eng::Vec2 p, SDL_Color c);
    void band(const std::vector<eng::Vec2>& a, SDL_Color ca, const std::vector<eng::Vec2>& b, SDL_Color cb);
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

// Buffers reused from one mesh build to the next.
struct ShapeScratch {
    std::vector<eng::Vec2> local, outer, inner;
};

// The triangles of a shape item (rect, round, ellipse, triangle, line; fill and outline) drawn with
// matrix `m` (item to output pixels), into `out` (cleared first).
void buildShapeMesh(const eng::DrawItem& item, const eng::Affine& m, ShapeScratch& scratch, Mesh& out);
// Builds the mesh into `mesh` and draws it blended over what is there.
void drawShapeMesh(SDL_Renderer* r, const eng::DrawItem& item, const eng::Affine& m, ShapeScratch& scratch, Mesh& mesh);

}  // namespace sdlapp
