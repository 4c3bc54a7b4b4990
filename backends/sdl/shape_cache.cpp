/*
 * Keeps rendered shapes as textures, looked up by everything that affects their look except
 * position. draw makes the key, draws a mesh on the first request, has paint make the texture on
 * the second, and copies it from then on. Where the shape has a solid middle, coreOf finds it and
 * draw fills it directly. endFrame advances the frame counter that ages entries, so it has to run
 * once per frame for stale textures to be freed.
 */
#include "backends/sdl/shape_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace sdlapp {

namespace {

constexpr uint64_t kKeepFrames = 120;  // an unused picture survives this many drawn frames
constexpr size_t kSweepAbove = 256;    // below this many pictures, stale ones are swept only now and then
constexpr int kMaxSide = 8192;

// Unknown names share code 0, which is harmless because shapeOutline gives them no points and so
// nothing is drawn.
uint32_t kindCode(const std::string& kind) {
    static const char* const kinds[] = {"rect", "round", "ellipse", "triangle", "line"};
    for (uint32_t i = 0; i < 5; ++i)
        if (kind == kinds[i]) return i + 1;
    return 0;
}

// The same test as in buildShapeMesh. The two must agree, since it decides whether a picture is
// painted white and tinted later or holds its final colours.
bool outlined(const eng::DrawItem& item) { return item.outlineWidth > 0 && item.outline.a > 0.001f; }

}  // namespace

static_assert(sizeof(float) == 4 && alignof(eng::Color) == 4 && alignof(eng::Vec2) == 4);

// Bytes are compared, not values, so 0.0 and -0.0 are different keys. That costs a second picture
// but still draws correctly.
bool ShapeCache::Key::operator==(const Key& o) const { return std::memcmp(this, &o, sizeof(Key)) == 0; }

size_t ShapeCache::KeyHash::operator()(const Key& k) const {
    return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(&k), sizeof(Key)));
}

// The cache must go before its renderer: destroying an SDL renderer frees its textures too, and
// these pointers would then be stale.
ShapeCache::~ShapeCache() {
    for (auto& [k, e] : entries_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

bool ShapeCache::available() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

SDL_Rect ShapeCache::coreOf(const eng::DrawItem& item, const Key& k, const Entry& e) {
    SDL_Rect none{0, 0, 0, 0};
    // A turned or skewed shape has no upright box to take the core from.
    if (std::fabs(k.b) > 1e-6f || std::fabs(k.c) > 1e-6f) return none;
    // The shape's box in pixels, relative to its origin.
    const float bx0 = std::min(0.0f, k.a * item.size.x), bx1 = std::max(0.0f, k.a * item.size.x);
    // Min and max keep the box in order when the scale or size is negative and the shape extends
    // to the other side of its origin.
    const float by0 = std::min(0.0f, k.d * item.size.y), by1 = std::max(0.0f, k.d * item.size.y);
    const float sx = std::fabs(k.a), sy = std::fabs(k.d);
    float insetX, insetY;
    if (item.shape == "round") {
        // The corner arcs pass their 45-degree point 0.293 of the radius in from both edges.
        const float r = std::clamp(item.radius, 0.0f, std::min(std::fabs(item.size.x), std::fabs(item.size.y)) / 2);
        insetX = 0.3f * r * sx;
        insetY = 0.3f * r * sy;
    } else if (item.shape == "ellipse") {
        // The largest rectangle of the ellipse's own proportions touches it at 45 degrees, where
        // the half extents are 0.7071 of the full ones.
        insetX = (bx1 - bx0) * 0.5f * (1 - 0.7071f);
        insetY = (by1 - by0) * 0.5f * (1 - 0.7071f);
    } else {
        return none;
    }
    // The core must hold fill colour alone, so the outline's width is taken off as well.
    if (outlined(item)) {
        insetX += item.outlineWidth * sx;
        insetY += item.outlineWidth * sy;
    }
    // One more pixel clears the soft edge.
    const int x0 = static_cast<int>(std::ceil(bx0 + insetX + 1)) - e.x, x1 = static_cast<int>(std::floor(bx1 - insetX - 1)) - e.x;
    // For a 100 by 40 round shape of radius 12 at scale 1 the inset is 3.6, so the core runs from
    // 5 to 95 and from 5 to 35: 90 by 30 pixels.
    const int y0 = static_cast<int>(std::ceil(by0 + insetY + 1)) - e.y, y1 = static_cast<int>(std::floor(by1 - insetY - 1)) - e.y;
    if (x1 - x0 < 8 || y1 - y0 < 8) return none;  // too small to be worth the extra copies
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

void ShapeCache::paint(const eng::DrawItem& item, const Key& k, Entry& e, const SDL_Rect& clip) {
    eng::DrawItem shape = item;
    if (!outlined(item)) shape.color = eng::Color::white();
    // Built without the translation, so one picture serves any position.
    buildShapeMesh(shape, {k.a, k.b, k.c, k.d, 0, 0}, scratch_, mesh_);
    if (mesh_.empty()) return;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const SDL_Vertex& v : mesh_.vertices()) {
        x0 = std::min(x0, v.position.x); x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y); y1 = std::max(y1, v.position.y);
    }
    // Rounded outwards to hold the soft edge: a left edge at -0.5 gives an origin of -1, which
    // draw adds back.
    e.x = static_cast<int>(std::floor(x0));
    e.y = static_cast<int>(std::floor(y0));
    e.w = std::min(kMaxSide, static_cast<int>(std::ceil(x1)) - e.x);
    e.h = std::min(kMaxSide, static_cast<int>(std::ceil(y1)) - e.y);
    if (e.w <= 0 || e.h <= 0) return;
    e.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, e.w, e.h);
    if (!e.texture) return;
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    // The mesh's colours and alphas go into the picture as they are (no blending with what is
    // there), so its soft edges keep their colour and only their alpha fades.
    SDL_SetRenderTarget(r_, e.texture);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 255, 255, 255, 0);
    SDL_RenderClear(r_);
    // Moves the mesh's top left corner to the texture's, since a shape's soft edge can start at
    // negative coordinates.
    mesh_.shift({static_cast<float>(-e.x), static_cast<float>(-e.y)});
    SDL_RenderGeometry(r_, nullptr, mesh_.vertices().data(), static_cast<int>(mesh_.vertices().size()),
                       mesh_.indices().data(), static_cast<int>(mesh_.indices().size()));
    SDL_SetRenderTarget(r_, nullptr);
    SDL_RenderSetClipRect(r_, &clip);
    // coreOf measures relative to e.x and e.y, so it has to follow their assignment.
    e.core = coreOf(item, k, e);
}

void ShapeCache::draw(const eng::DrawItem& item, const eng::Affine& m, const SDL_Rect& clip) {
    const bool plain = !outlined(item);
    Key k{kindCode(item.shape), m.a, m.b, m.c, m.d, item.size, item.radius,
          plain ? eng::Color::white() : item.color, plain ? eng::Color{0, 0, 0, 0} : item.outline,
          plain ? 0.0f : item.outlineWidth};
    auto [it, added] = entries_.try_emplace(k);
    Entry& e = it->second;
    e.lastUsed = frame_;
    if (added) return drawShapeMesh(r_, item, m, scratch_, mesh_);
    // The second request paints, even within the same frame when two equal shapes are drawn.
    // Clearing the flag first makes this happen once per entry.
    if (e.seenOnce) {
        e.seenOnce = false;
        paint(item, k, e, clip);
    }
    if (!e.texture) return;
    // A white picture multiplied by the tint gives the item's colour; an outlined one already has
    // its colours and is copied unchanged.
    SDL_Color tint = plain ? toSdl(item.color) : SDL_Color{255, 255, 255, 255};
    if (tint.a == 0) return;
    SDL_SetTextureColorMod(e.texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(e.texture, tint.a);
    // Whole pixels keep the copy one to one, so the edges are not resampled.
    const int x = static_cast<int>(std::lround(m.tx)) + e.x, y = static_cast<int>(std::lround(m.ty)) + e.y;
    const SDL_Color fill = plain ? tint : toSdl(item.color);
    // The core is written without blending, so it is used only when the fill is fully opaque;
    // otherwise the whole picture is blended.
    if (e.core.w <= 0 || fill.a != 255 || tint.a != 255) {
        SDL_Rect dst{x, y, e.w, e.h};
        SDL_RenderCopy(r_, e.texture, nullptr, &dst);
        return;
    }
    // An opaque core: the picture around it in four bands, the core itself as a fill.
    const SDL_Rect& c = e.core;
    // Top and bottom bands take the full width, the side bands just the core's height, so no pixel
    // is drawn twice. A 102 by 42 picture with a 90 by 30 core at (6, 6) gives two bands of 102 by
    // 6 and two of 6 by 30.
    const SDL_Rect bands[4] = {{0, 0, e.w, c.y},
                               {0, c.y + c.h, e.w, e.h - c.y - c.h},
                               {0, c.y, c.x, c.h},
                               {c.x + c.w, c.y, e.w - c.x - c.w, c.h}};
    for (const SDL_Rect& b : bands) {
        if (b.w <= 0 || b.h <= 0) continue;
        SDL_Rect dst{x + b.x, y + b.y, b.w, b.h};
        SDL_RenderCopy(r_, e.texture, &b, &dst);
    }
    SDL_Rect core{x + c.x, y + c.y, c.w, c.h};
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, fill.r, fill.g, fill.b, 255);
    SDL_RenderFillRect(r_, &core);
}

void ShapeCache::endFrame() {
    ++frame_;
    // With fewer than 256 entries the sweep runs on every 120th frame; from 256 on it runs each
    // frame.
    if (entries_.size() < kSweepAbove && frame_ % kKeepFrames != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastUsed + kKeepFrames < frame_) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdlapp
