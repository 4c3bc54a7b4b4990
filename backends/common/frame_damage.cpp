/*
 * Pairs two draw lists by index and grows one box over the old and new reach of the items whose
 * look changed; that box, in output pixels, is the damage. Lists that cannot be paired, or a
 * changed text, end the comparison early with the whole frame.
 */
#include "backends/common/frame_damage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/sprite_table.h"

namespace backend_common {

namespace {

// Soft edges and whole-pixel rounding reach this far past an item's rectangle.
constexpr float kEdge = 3;

// Exact comparison on purpose of correctness: even the smallest move counts as a change and is
// drawn again.
bool sameMatrix(const eng::Affine& p, const eng::Affine& q) {
    return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

struct Box {
    // Starts inside out, so the first add sets all four sides and an untouched box keeps x1 < x0,
    // which frameDamage tests.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void add(const Box& o) {
        x0 = std::min(x0, o.x0);
        y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
    }
};

// The rectangle (0,0)-size mapped by m, grown by margin.
Box mapped(const eng::Affine& m, eng::Vec2 size, float margin) {
    // All four corners are needed, since a rotation or flip can make any of them the outermost.
    const eng::Vec2 p[4] = {m.apply({0, 0}), m.apply({size.x, 0}), m.apply(size), m.apply({0, size.y})};
    Box b;
    for (const eng::Vec2& q : p) b.add({q.x, q.y, q.x, q.y});
    return {b.x0 - margin, b.y0 - margin, b.x1 + margin, b.y1 + margin};
}

// Where an item can draw, in output pixels: a sprite's parts may lean out of its rectangle, and a
// line part is as thick as its radius.
Box reach(const eng::DrawItem& item, const eng::Affine& view) {
    if (item.kind != eng::DrawItem::Kind::Sprite || !item.sprite) return mapped(view * item.matrix, item.size, kEdge);
    Box b = mapped(view * item.matrix, item.size, kEdge);
    for (size_t i = 0; i < item.sprite->shapes.size(); ++i) {
        const eng::DrawItem part = eng::spritePart(item, i);
        const eng::Affine m = view * part.matrix;
        // The root of the determinant is the matrix's mean scale: with a = d = 2 and b = c = 0, a
        // line of radius 5 adds 10 pixels.
        const float thick = part.shape == "line" ? std::fabs(part.radius) * std::sqrt(std::fabs(m.a * m.d - m.b * m.c)) : 0;
        b.add(mapped(m, part.size, kEdge + thick));
    }
    return b;
}

}  // namespace

// A field that affects drawing has to be compared here, or a change to it leaves old pixels
// standing.
bool sameLook(const eng::DrawItem& a, const eng::DrawItem& b) {
    return a.kind == b.kind && sameMatrix(a.matrix, b.matrix) && a.size.x == b.size.x && a.size.y == b.size.y &&
           a.color == b.color && a.shape == b.shape && a.radius == b.radius && a.outline == b.outline &&
           a.outlineWidth == b.outlineWidth && a.sprite == b.sprite && a.picture == b.picture && a.text == b.text &&
           a.fontSize == b.fontSize && a.alignment == b.alignment && a.lineSpacing == b.lineSpacing && a.bold == b.bold;
}

FrameDamage frameDamage(const eng::DrawList& before, const eng::DrawList& now, const eng::Affine& view) {
    FrameDamage d;
    if (before.items.size() != now.items.size() || before.language != now.language) {
        d.whole = true;
        return d;
    }
    Box area;
    for (size_t i = 0; i < now.items.size(); ++i) {
        const eng::DrawItem &was = before.items[i], &is = now.items[i];
        if (sameLook(was, is)) continue;
        if (was.kind == eng::DrawItem::Kind::Text || is.kind == eng::DrawItem::Kind::Text) {
            d.whole = true;
            return d;
        }
        // The old place must be drawn again too, or a moved item would leave its former image
        // behind.
        area.add(reach(was, view));
        area.add(reach(is, view));
    }
    if (area.x1 < area.x0) return d;
    d.x0 = area.x0;
    d.y0 = area.y0;
    d.x1 = area.x1;
    d.y1 = area.y1;
    return d;
}

}  // namespace backend_common
