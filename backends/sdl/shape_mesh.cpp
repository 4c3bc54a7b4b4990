/*
 * Turns a shape description into triangles with soft edges, without needing antialiasing from the
 * renderer. shapeOutline produces a convex outline in the shape's own units, buildShapeMesh maps
 * it to pixels, and Mesh adds a fill and perhaps an outline ring. Softness comes from strips one
 * pixel wide whose alpha falls to zero. offsetConvex makes the shifted outlines for those strips
 * and returns as many points as it gets, which lets band join two outlines point by point.
 */
#include "backends/sdl/shape_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/draw_list.h"

namespace sdlapp {

using eng::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Positive when the points run right along the top and then down, with y pointing down; a mirrored
// shape comes out negative. offsetConvex uses the sign to find the inside.
float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// Both ends are included, so this adds segments + 1 points; segments must be above zero because it
// is a divisor.
void arc(std::vector<Vec2>& out, Vec2 c, float rx, float ry, float from, float to, int segments) {
    for (int i = 0; i <= segments; ++i) {
        float t = from + (to - from) * static_cast<float>(i) / static_cast<float>(segments);
        out.push_back({c.x + rx * std::cos(t), c.y + ry * std::sin(t)});
    }
}

// Arcs can meet, as when a round shape's radius is half its height, and the doubled point would
// make an edge with no direction. The end is checked against the start as well, since the outline
// is closed.
std::vector<Vec2> withoutRepeats(std::vector<Vec2> p) {
    std::vector<Vec2> out;
    for (auto& v : p)
        if (out.empty() || length(v - out.back()) > 1e-4f) out.push_back(v);
    while (out.size() > 1 && length(out.front() - out.back()) <= 1e-4f) out.pop_back();
    return out;
}

// Upright rectangles need no soft edge: pixels along a straight axis-aligned edge are either in or
// out, and a soft edge there would let the background show through where two rectangles meet.
bool axisAligned(const std::vector<Vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
        Vec2 d = p[(i + 1) % p.size()] - p[i];
        if (std::fabs(d.x) > 1e-3f && std::fabs(d.y) > 1e-3f) return false;
    }
    return true;
}

}  // namespace

std::vector<Vec2> shapeOutline(const std::string& kind, Vec2 size, float radius, float pixelsPerUnit) {
    const float w = size.x, h = size.y;
    const float aw = std::fabs(w), ah = std::fabs(h);
    std::vector<Vec2> p;
    if (kind == "line") {
        // Handled before the empty-size test below, because a horizontal or vertical line has a
        // zero side and is still visible.
        float len = length(size);
        if (len <= 1e-6f || radius <= 0) return p;
        // Here radius is the whole thickness, half on each side: size (10, 0) with radius 4 gives
        // corners at y = 2 and y = -2.
        Vec2 n{-h / len * radius / 2, w / len * radius / 2};
        return {n, size + n, size - n, -n};
    }
    if (aw <= 1e-6f || ah <= 1e-6f) return p;
    if (kind == "rect") {
        p = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    } else if (kind == "round") {
        float r = std::clamp(radius, 0.0f, std::min(aw, ah) / 2);
        // A corner under half a pixel cannot be seen, and a plain rectangle also gets the hard
        // edges that axisAligned allows.
        if (r * pixelsPerUnit < 0.5f) return shapeOutline("rect", size, 0, pixelsPerUnit);
        // About one segment per 2.5 pixels of radius: 20 pixels give 8 segments per corner, within
        // 2 to 24.
        int n = std::clamp(static_cast<int>(std::ceil(r * pixelsPerUnit / 2.5f)), 2, 24);
        float sx = w < 0 ? -1.f : 1.f, sy = h < 0 ? -1.f : 1.f;
        float rx = r * sx, ry = r * sy;
        // The four arcs follow one another round the shape, and the straight sides arise from
        // joining one arc's end to the next one's start.
        arc(p, {rx, ry}, rx, ry, kPi, 1.5f * kPi, n);
        arc(p, {w - rx, ry}, rx, ry, 1.5f * kPi, 2 * kPi, n);
        arc(p, {w - rx, h - ry}, rx, ry, 0, 0.5f * kPi, n);
        arc(p, {rx, h - ry}, rx, ry, 0.5f * kPi, kPi, n);
    } else if (kind == "ellipse") {
        float rx = w / 2, ry = h / 2;
        float px = std::max(aw, ah) / 2 * pixelsPerUnit;
        int n = std::clamp(static_cast<int>(std::ceil(2 * kPi * px / 3)), 12, 160);
        // Stops one step short of the full turn, so n - 1 segments give n distinct points and the
        // closing edge is implied.
        arc(p, {rx, ry}, rx, ry, 0, 2 * kPi * (1 - 1.0f / static_cast<float>(n)), n - 1);
    } else if (kind == "triangle") {
        p = {{w / 2, 0}, {w, h}, {0, h}};
    }
    return withoutRepeats(std::move(p));
}

// Positive d moves the outline inwards, negative outwards. Points must be convex and in order, in
// either direction.
std::vector<Vec2> offsetConvex(const std::vector<Vec2>& pts, float d) {
    const size_t n = pts.size();
    if (n < 3) return pts;
    const float s = signedArea(pts) >= 0 ? 1.f : -1.f;
    auto inwardNormal = [&](Vec2 a, Vec2 b, bool& ok) {
        Vec2 e = b - a;
        float l = length(e);
        ok = l > 1e-6f;
        if (!ok) return Vec2{};
        return Vec2{-e.y / l * s, e.x / l * s};
    };
    std::vector<Vec2> out(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2& prev = pts[(i + n - 1) % n];
        const Vec2& cur = pts[i];
        const Vec2& next = pts[(i + 1) % n];
        bool ok1, ok2;
        Vec2 n1 = inwardNormal(prev, cur, ok1), n2 = inwardNormal(cur, next, ok2);
        // An edge without length has no normal, so the corner borrows its neighbour's.
        if (!ok1) n1 = n2;
        if (!ok2) n2 = n1;
        // Miter: the corner moves along the bisector so both edges move by d; very sharp corners
        // are capped so the point does not shoot away.
        float denom = std::max(0.2f, 1 + n1.x * n2.x + n1.y * n2.y);
        // At a right angle the normals' dot product is 0 and denom is 1, so with d = 0.5 the
        // corner (0, 0) of a rectangle moves to (0.5, 0.5).
        out[i] = cur + (n1 + n2) * (d / denom);
    }
    return out;
}

SDL_Color toSdl(eng::Color c) {
    // Values outside 0 to 1 are clamped before the cast, which could not hold them; 0.5 becomes
    // 128.
    auto ch = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

int Mesh::add(Vec2 p, SDL_Color c) {
    vertices_.push_back({{p.x, p.y}, c, {0, 0}});
    return static_cast<int>(vertices_.size()) - 1;
}

// Points of a and b alternate in the vertex list, so pair i sits at base + 2i and base + 2i + 1.
// Two triangles span each edge, the last one wrapping to the first pair, and the renderer blends
// ca into cb across the strip.
void Mesh::band(const std::vector<Vec2>& a, SDL_Color ca, const std::vector<Vec2>& b, SDL_Color cb) {
    const size_t n = a.size();
    if (n < 2 || b.size() != n) return;
    int base = static_cast<int>(vertices_.size());
    for (size_t i = 0; i < n; ++i) {
        add(a[i], ca);
        add(b[i], cb);
    }
    for (size_t i = 0; i < n; ++i) {
        int j = static_cast<int>((i + 1) % n);
        int a0 = base + 2 * static_cast<int>(i), b0 = a0 + 1, a1 = base + 2 * j, b1 = a1 + 1;
        indices_.insert(indices_.end(), {a0, a1, b1, a0, b1, b0});
    }
}

void Mesh::shift(Vec2 offset) {
    for (SDL_Vertex& v : vertices_) {
        v.position.x += offset.x;
        v.position.y += offset.y;
    }
}

void Mesh::fillConvex(const std::vector<Vec2>& px, SDL_Color c) {
    if (px.size() < 3 || c.a == 0) return;
    float area = std::fabs(signedArea(px));
    float x0 = px[0].x, x1 = px[0].x, y0 = px[0].y, y1 = px[0].y;
    for (auto& p : px) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    // Tiny or very thin shapes stay hard, as pulling their edges in by half a pixel could collapse
    // them or turn them inside out.
    bool hard = area < 4 || x1 - x0 < 2 || y1 - y0 < 2 || axisAligned(px);
    std::vector<Vec2> inner = hard ? px : offsetConvex(px, 0.5f);
    // A fan around the centre: wedges, not the long slivers a fan from a corner makes, which the
    // software rasteriser may draw twice along their edges (dots in see-through shapes).
    Vec2 centre{0, 0};
    for (auto& p : inner) centre = centre + p;
    centre = centre * (1.0f / static_cast<float>(inner.size()));
    int mid = add(centre, c);
    int base = static_cast<int>(vertices_.size());
    const int n = static_cast<int>(inner.size());
    for (auto& p : inner) add(p, c);
    for (int i = 0; i < n; ++i) indices_.insert(indices_.end(), {mid, base + i, base + (i + 1) % n});
    if (hard) return;
    SDL_Color clear = c;
    clear.a = 0;
    // The fade runs from half a pixel inside the true edge to half a pixel outside, so the shape
    // keeps its apparent size. The clear colour keeps its red, green and blue, so the edge does
    // not darken.
    band(inner, c, offsetConvex(px, -0.5f), clear);
}

void Mesh::ring(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, SDL_Color c) {
    if (outer.size() < 3 || outer.size() != inner.size() || c.a == 0) return;
    if (axisAligned(outer)) {
        band(outer, c, inner, c);
        return;
    }
    SDL_Color clear = c;
    clear.a = 0;
    // The solid part ends half a pixel inside the outer edge, exactly where the fading strip below
    // begins, leaving no gap or overlap.
    band(offsetConvex(outer, 0.5f), c, inner, c);
    band(offsetConvex(outer, -0.5f), clear, offsetConvex(outer, 0.5f), c);
}

}  // namespace sdlapp

namespace sdlapp {

namespace {

void mapInto(const eng::Affine& m, const std::vector<Vec2>& pts, std::vector<Vec2>& out) {
    out.clear();
    for (auto& p : pts) out.push_back(m.apply(p));
}

}  // namespace

void buildShapeMesh(const eng::DrawItem& item, const eng::Affine& m, ShapeScratch& s, Mesh& out) {
    out.clear();
    // The square root of the area scale gives one factor for uneven scaling: 2 across and 8 down
    // count as 4.
    const float ppu = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    // A line is never thinner than a pixel, or it would vanish.
    float radius = item.shape == "line" ? std::max(item.radius, 1.0f / std::max(ppu, 1e-4f)) : item.radius;
    s.local = shapeOutline(item.shape, item.size, radius, ppu);
    // The mesh was cleared above, so unknown or empty shapes leave it empty, which is what callers
    // test for.
    if (s.local.size() < 3) return;
    const bool outlined = item.outlineWidth > 0 && item.outline.a > 0.001f;
    mapInto(m, s.local, s.outer);
    if (!outlined) {
        out.fillConvex(s.outer, toSdl(item.color));
        return;
    }
    float limit = std::min(std::fabs(item.size.x), std::fabs(item.size.y)) / 2;
    // An outline this wide leaves no interior: on a 10 by 40 shape, 5 units from both sides
    // already meet, so all of it takes the outline's colour.
    if (item.outlineWidth >= limit) {
        out.fillConvex(s.outer, toSdl(item.outline));
        return;
    }
    // The inset is made in the shape's units before mapping, so the outline scales and turns with
    // the shape. The fill is added first and the ring is drawn over its soft edge.
    mapInto(m, offsetConvex(s.local, item.outlineWidth), s.inner);
    out.fillConvex(s.inner, toSdl(item.color));
    out.ring(s.outer, s.inner, toSdl(item.outline));
}

// Sets the blend mode on each call because ShapeCache switches the renderer to no blending for its
// pictures and cores. The scratch and mesh are overwritten, so callers can pass the same ones
// again.
void drawShapeMesh(SDL_Renderer* r, const eng::DrawItem& item, const eng::Affine& m, ShapeScratch& scratch, Mesh& mesh) {
    buildShapeMesh(item, m, scratch, mesh);
    if (mesh.empty()) return;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);  // soft edges fade into what lies below
    SDL_RenderGeometry(r, nullptr, mesh.vertices().data(), static_cast<int>(mesh.vertices().size()),
                       mesh.indices().data(), static_cast<int>(mesh.indices().size()));
}

}  // namespace sdlapp
