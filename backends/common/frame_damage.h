#pragma once
// What changed on screen between two frames: the area of output pixels covered by the items that
// differ, before and after. A renderer that keeps its last frame draws only that area again (the
// items that touch it, in their order, clipped to it); the rest of the frame is what it was.
#include "engine/core/math.h"
#include "engine/ui/draw_list.h"

namespace backend_common {

struct FrameDamage {
    bool whole = false;              // the frames cannot be compared item by item: draw everything
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // output pixels; empty when x1 <= x0
    bool empty() const { return !whole && (x1 <= x0 || y1 <= y0); }
};

// Whether two items draw the same pixels.
bool sameLook(const eng::DrawItem& a, const eng::DrawItem& b);

// The area to draw again when `now` follows `before`, with `view` mapping the canvas to output
// pixels in both. Lists of other lengths or languages, and a changed text (whose block may reach
// beyond its rectangle), give the whole frame.
FrameDamage frameDamage(const eng::DrawList& before, const eng::DrawList& now, const eng::Affine& view);

}  // namespace backend_common
