#pragma once
// Shapes drawn once into textures and kept from frame to frame. A shape's picture depends on its
// kind, size, radius, outline and the linear part of its matrix, not on where it is: a shape that
// moves reuses it. Plain fills are kept in white and tinted when drawn, so a fading shape reuses its
// picture too. Drawing a picture is a plain copy, the cheapest thing a renderer does (a software
// renderer blends triangles through a scratch surface each, which made meshes its slowest path).
// Pictures not used for a while are let go. A shape is drawn as a mesh the first time it is seen and
// gets its picture when it is seen again: a first frame makes no pictures it may never reuse, and
// a shape whose turn or size changes every frame (a swaying hand) makes none at all.
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "backends/sdl/shape_mesh.h"
#include "engine/ui/draw_list.h"

namespace sdlapp {

class ShapeCache {
public:
    explicit ShapeCache(SDL_Renderer* r) : r_(r) {}
    ~ShapeCache();
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // Whether the renderer can draw into textures; without it shapes are drawn as meshes each frame.
    bool available() const;
    // Draws a shape item with matrix `m` (item to output pixels). `clip` is the canvas, set again
    // after a new picture is drawn.
    void draw(const eng::DrawItem& item, const eng::Affine& m, const SDL_Rect& clip);
    // Called after each frame.
    void endFrame();
    size_t size() const { return entries_.size(); }

private:
    // Plain 4-byte fields only, so the key has no padding and compares and hashes as bytes.
    struct Key {
        uint32_t kind;
        float a, b, c, d;
        eng::Vec2 size;
        float radius;
        eng::Color color, outline;  // the fill is white for a shape without an outline
        float outlineWidth;
        bool operator==(const Key& o) const;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0;  // the picture's place relative to the shape's origin
        // Inside the picture, a rectangle all of the fill colour (empty when there is none, or the
        // shape is turned): drawn as a plain fill, which replaces pixels instead of blending them.
        SDL_Rect core{0, 0, 0, 0};
        uint64_t lastUsed = 0;
        bool seenOnce = true;  // no picture yet: drawn as a mesh
    };
    void paint(const eng::DrawItem& item, const Key& k, Entry& e, const SDL_Rect& clip);
    static SDL_Rect coreOf(const eng::DrawItem& item, const Key& k, const Entry& e);

    SDL_Renderer* r_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    ShapeScratch scratch_;
    Mesh mesh_;
    uint64_t frame_ = 0;
};

}  // namespace sdlapp
