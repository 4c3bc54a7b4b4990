#pragma once
// Whether a drawn item can show in an area of the output: renderers skip items that lie wholly
// outside it (rooms beside the one on screen).
#include <algorithm>

#include "engine/core/math.h"

namespace backend_common {

// The item's rectangle (local size, mapped by m) touches the area grown by margin on each side.
inline bool touchesArea(const eng::Affine& m, eng::Vec2 size, float x, float y, float w, float h, float margin) {
    eng::Vec2 p[4] = {m.apply({0, 0}), m.apply({size.x, 0}), m.apply(size), m.apply({0, size.y})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return x1 + margin >= x && y1 + margin >= y && x0 - margin <= x + w && y0 - margin <= y + h;
}

}  // namespace backend_common
