/*
 * Turns a draw list into SDL calls, in list order, so later items cover earlier ones. draw() works
 * out the visible part of the canvas, stores it in clip_, paints the background and sends each
 * item to the shape, picture or text path. shape() tries plain filled rectangles first and falls
 * back to the shape cache or a mesh. The helpers read clip_ to skip or limit work, so it must be
 * set before any of them runs.
 */
#include "backends/sdl/renderer.h"

#include "backends/common/draw_bounds.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/sprite_table.h"

namespace sdlapp {

namespace {

// Canvas behind everything (scenes normally cover it) and the bars around it.
constexpr SDL_Color kCanvasBack{34, 34, 40, 255};
constexpr SDL_Color kBars{0, 0, 0, 255};

// Whether the item's rectangle, mapped by m, can touch the clip rectangle.
bool visible(const eng::Affine& m, eng::Vec2 size, const SDL_Rect& clip, float margin) {
    return backend_common::touchesArea(m, size, static_cast<float>(clip.x), static_cast<float>(clip.y),
                                       static_cast<float>(clip.w), static_cast<float>(clip.h), margin);
}

bool upright(const eng::Affine& m) { return std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f; }

// The pixels a triangle mesh would cover: those whose centres lie inside, so edges round to the
// nearest whole pixel and rectangles that meet leave no gap.
int edge(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

}  // namespace

void Renderer::fillRect(float x0, float y0, float x1, float y1, SDL_Color c) {
    if (c.a == 0) return;
    SDL_Rect r{edge(x0), edge(y0), 0, 0};
    // The width comes from two rounded edges, not from a rounded width. From 10.4 to 20.6 gives
    // pixels 10 to 21, and a neighbour that starts at 20.6 also begins at 21.
    r.w = edge(x1) - r.x;
    r.h = edge(y1) - r.y;
    if (r.w <= 0 || r.h <= 0) return;
    // Opaque fills replace the pixels, which is cheaper than blending them.
    SDL_SetRenderDrawBlendMode(r_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r_, &r);
}

bool Renderer::uprightRect(const eng::DrawItem& item, const eng::Affine& m) {
    if (item.shape != "rect" || !upright(m)) return false;
    const eng::Vec2 p = m.apply({0, 0}), q = m.apply(item.size);
    // A mirroring matrix can swap the mapped corners, so they are put in order first.
    const float x0 = std::min(p.x, q.x), x1 = std::max(p.x, q.x), y0 = std::min(p.y, q.y), y1 = std::max(p.y, q.y);
    // True means the item is dealt with, so shape() does not go on to the cache or the mesh.
    if (std::fabs(item.size.x) <= 1e-6f || std::fabs(item.size.y) <= 1e-6f) return true;  // no area: nothing drawn
    const bool outlined = item.outlineWidth > 0 && item.outline.a > 0.001f;
    if (!outlined) {
        fillRect(x0, y0, x1, y1, toSdl(item.color));
        return true;
    }
    // An outline of half the shorter side leaves no room for a fill: a 10 x 6 item with an outline
    // of 3 is all outline.
    if (item.outlineWidth >= std::min(std::fabs(item.size.x), std::fabs(item.size.y)) / 2) {
        fillRect(x0, y0, x1, y1, toSdl(item.outline));
        return true;
    }
    // The outline lies inside the edge: four bands around the fill.
    const float ox = item.outlineWidth * std::fabs(m.a), oy = item.outlineWidth * std::fabs(m.d);
    // The widths were scaled to output pixels for each axis, so an unevenly stretched item has
    // bands of different thickness.
    const float ix0 = x0 + ox, ix1 = x1 - ox, iy0 = y0 + oy, iy1 = y1 - oy;
    const SDL_Color line = toSdl(item.outline);
    fillRect(ix0, iy0, ix1, iy1, toSdl(item.color));
    // Top and bottom bands take the full width and the side bands only the height between them. No
    // corner is painted twice, which would show as darker or denser spots with a translucent
    // outline.
    fillRect(x0, y0, x1, iy0, line);
    fillRect(x0, iy1, x1, y1, line);
    fillRect(x0, iy0, ix0, iy1, line);
    fillRect(ix1, iy0, x1, iy1, line);
    return true;
}

void Renderer::shape(const eng::DrawItem& item, const eng::Affine& view) {
    const eng::Affine m = view * item.matrix;
    if (!visible(m, item.size, clip_, 4)) return;
    // Plain rectangles are tried first because they need neither a cached picture nor a mesh.
    if (uprightRect(item, m)) return;
    if (cacheShapes_) {
        shapes_.draw(item, m, clip_);
        return;
    }
    drawShapeMesh(r_, item, m, scratch_, mesh_);
}

Renderer::~Renderer() {
    // The textures belong to r_, which this class does not own, so the SDL renderer must still
    // exist here. Entries that failed to decode hold null and are skipped.
    for (auto& [key, entry] : pictures_)
        if (entry.second) SDL_DestroyTexture(entry.second);
}

void Renderer::picture(const eng::DrawItem& item, const eng::Affine& view) {
    auto it = pictures_.find(item.picture.get());
    if (it == pictures_.end()) {
        SDL_RWops* rw = SDL_RWFromConstMem(item.picture->data(), static_cast<int>(item.picture->size()));
        SDL_Texture* tex = rw ? IMG_LoadTexture_RW(r_, rw, 1) : nullptr;
        // A failed decode is stored as well, so a broken picture is not decoded again every frame.
        it = pictures_.emplace(item.picture.get(), std::make_pair(item.picture, tex)).first;
    }
    SDL_Texture* tex = it->second.second;
    if (!tex) return shape(item, view);  // not decodable: the rectangle's shape stands in
    eng::Affine m = view * item.matrix;
    eng::Vec2 a = m.apply({0, 0}), b = m.apply(item.size);
    // Only two opposite corners are mapped, so the picture fills the upright box between them, and
    // a mirrored matrix gives the same box with the picture unflipped.
    SDL_Rect dst{static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                 static_cast<int>(std::abs(b.x - a.x)), static_cast<int>(std::abs(b.y - a.y))};
    // The texture is shared by all items with this picture, so its alpha is set before every copy.
    // The clamp keeps the value within a byte: 0.5 becomes 127.
    SDL_SetTextureAlphaMod(tex, static_cast<Uint8>(std::clamp(item.color.a, 0.0f, 1.0f) * 255));
    SDL_RenderCopy(r_, tex, nullptr, &dst);
}

void Renderer::draw(const eng::DrawList& list, const Viewport& view, const SDL_Rect* area) {
    SDL_Rect canvas;
    view.canvasPixels(canvas.x, canvas.y, canvas.w, canvas.h);
    // The blend mode persists on the renderer from earlier drawing, so it is reset before the
    // background is filled.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    if (area) {
        // An area that misses the canvas has nothing to redraw. The bars are not repainted in this
        // branch, as they are still there from the frame before.
        if (!SDL_IntersectRect(&canvas, area, &clip_)) return;
    } else {
        SDL_RenderSetClipRect(r_, nullptr);
        SDL_SetRenderDrawColor(r_, kBars.r, kBars.g, kBars.b, kBars.a);
        SDL_RenderClear(r_);
        clip_ = canvas;
    }
    // Rooms lie side by side beyond the canvas; only the canvas (or the part drawn again) is drawn.
    SDL_RenderSetClipRect(r_, &clip_);
    SDL_SetRenderDrawColor(r_, kCanvasBack.r, kCanvasBack.g, kCanvasBack.b, kCanvasBack.a);
    SDL_RenderFillRect(r_, &clip_);

    const eng::Affine v = view.canvasToPixels();
    const Script script = scriptForLanguage(list.language);
    for (const eng::DrawItem& item : list.items) {
        switch (item.kind) {
            case eng::DrawItem::Kind::Shape:
                shape(item, v);
                break;
            case eng::DrawItem::Kind::Sprite:
                // Testing the whole sprite first spares a hidden one the work of building its
                // parts; shape() then tests each part again.
                if (!item.sprite || !visible(v * item.matrix, item.size, clip_, 4)) break;
                for (size_t i = 0; i < item.sprite->shapes.size(); ++i) shape(eng::spritePart(item, i), v);
                break;
            case eng::DrawItem::Kind::Picture:
                picture(item, v);
                break;
            case eng::DrawItem::Kind::Text:
                // The margin grows with the text, so text that reaches past its item's rectangle
                // is not dropped too early: size 20 at scale 2 allows 320 pixels.
                if (!visible(v * item.matrix, item.size, clip_, item.fontSize * view.scale * 8)) break;
                text_.draw(item, v, script);
                break;
        }
    }
    // Clip state outlasts this call, so it is lifted for whatever is drawn next on the same
    // renderer.
    SDL_RenderSetClipRect(r_, nullptr);
    text_.endFrame();
    shapes_.endFrame();
}

}  // namespace sdlapp
