#pragma once
// The layout of one object relative to its parent's rectangle.
#include "engine/core/math.h"

namespace eng {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};  // pivot offset from the anchor reference point, y grows downward
    Vec2 sizeDelta{100, 100};     // size beyond the anchor span
    Vec2 localScale{1, 1};
    float rotation = 0;           // degrees, clockwise on screen

    // Size of the rectangle inside a parent of the given size.
    Vec2 size(Vec2 parentSize) const {
        return Vec2{(anchorMax.x - anchorMin.x) * parentSize.x, (anchorMax.y - anchorMin.y) * parentSize.y} +
               sizeDelta;
    }
    // Position of the pivot in the parent's local space (whose origin is the parent's top-left).
    Vec2 pivotInParent(Vec2 parentSize) const {
        Vec2 aMin = anchorMin * parentSize, aMax = anchorMax * parentSize;
        return aMin + (aMax - aMin) * pivot + anchoredPosition;
    }
};

}  // namespace eng
