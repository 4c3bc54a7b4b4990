#include "backends/sdl/renderer.h"

#include <algorithm>
#include <cmath>

namespace sdlapp {

namespace {

// Canvas behind everything (scenes normally cover it) and the bars around it.
constexpr SDL_Color kCanvasBack{34, 34, 40, 255};
constexpr SDL_Color kBars{0, 0, 0, 255};

// Whether the item's rectangle, mapped by m, can touch the clip rectangle.
bool visible(const eng::Affine& m, eng::Vec2 size, const SDL_Rect& clip, float margin) {
    eng::Vec2 p[4] = {m.apply({0, 0}), m.apply({size.x, 0}), m.apply(size), m.apply({0, size.y})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return x1 + margin >= clip.x && y1 + margin >= clip.y && x0 - margin <= clip.x + clip.w &&
           y0 - margin <= clip.y + clip.h;
}

std::vector<eng::Vec2> mapped(const eng::Affine& m, const std::vector<eng::Vec2>& pts) {
    std::vector<eng::Vec2> out;
    out.reserve(pts.size());
    for (auto& p : pts) out.push_back(m.apply(p));
    return out;
}

}  // namespace

void Renderer::flush() {
    if (mesh_.empty()) return;
    SDL_RenderGeometry(r_, nullptr, mesh_.vertices().data(), static_cast<int>(mesh_.vertices().size()),
                       mesh_.indices().data(), static_cast<int>(mesh_.indices().size()));
    mesh_.clear();
}

void Renderer::shape(const eng::DrawItem& item, const eng::Affine& view) {
    const eng::Affine m = view * item.matrix;
    if (!visible(m, item.size, clip_, 4)) return;
    const float ppu = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    // A line is never thinner than a pixel, or it would vanish.
    float radius = item.shape == "line" ? std::max(item.radius, 1.0f / std::max(ppu, 1e-4f)) : item.radius;
    std::vector<eng::Vec2> local = shapeOutline(item.shape, item.size, radius, ppu);
    if (local.size() < 3) return;
    const bool outlined = item.outlineWidth > 0 && item.outline.a > 0.001f;
    if (!outlined) {
        mesh_.fillConvex(mapped(m, local), toSdl(item.color));
        return;
    }
    float limit = std::min(std::fabs(item.size.x), std::fabs(item.size.y)) / 2;
    if (item.outlineWidth >= limit) {
        mesh_.fillConvex(mapped(m, local), toSdl(item.outline));
        return;
    }
    std::vector<eng::Vec2> inner = offsetConvex(local, item.outlineWidth);
    mesh_.fillConvex(mapped(m, inner), toSdl(item.color));
    mesh_.ring(mapped(m, local), mapped(m, inner), toSdl(item.outline));
}

void Renderer::draw(const eng::DrawList& list, const Viewport& view) {
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, kBars.r, kBars.g, kBars.b, kBars.a);
    SDL_RenderClear(r_);
    view.canvasPixels(clip_.x, clip_.y, clip_.w, clip_.h);
    SDL_SetRenderDrawColor(r_, kCanvasBack.r, kCanvasBack.g, kCanvasBack.b, kCanvasBack.a);
    SDL_RenderFillRect(r_, &clip_);
    // Rooms lie side by side beyond the canvas; only the canvas is shown.
    SDL_RenderSetClipRect(r_, &clip_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);

    const eng::Affine v = view.canvasToPixels();
    const Script script = scriptForLanguage(list.language);
    for (const eng::DrawItem& item : list.items) {
        switch (item.kind) {
            case eng::DrawItem::Kind::Shape:
                shape(item, v);
                break;
            case eng::DrawItem::Kind::Sprite:
                if (!visible(v * item.matrix, item.size, clip_, 4)) break;
                for (const eng::DrawItem& part : eng::spriteParts(item)) shape(part, v);
                break;
            case eng::DrawItem::Kind::Text:
                if (!visible(v * item.matrix, item.size, clip_, item.fontSize * view.scale * 8)) break;
                flush();
                text_.draw(item, v, script);
                break;
        }
    }
    flush();
    SDL_RenderSetClipRect(r_, nullptr);
    text_.endFrame();
}

}  // namespace sdlapp
