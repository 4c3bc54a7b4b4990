// Shape outlines and the inward offset the renderer uses for soft edges and outlines.
#include "backends/sdl/shape_mesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using eng::Vec2;

// The 1e-3 margin absorbs float rounding at the edges. An empty list passes, so a caller that
// needs points has to check the count itself.
bool insideBox(const std::vector<Vec2>& pts, Vec2 size) {
    for (auto& p : pts)
        if (p.x < -1e-3f || p.y < -1e-3f || p.x > size.x + 1e-3f || p.y > size.y + 1e-3f) return false;
    return true;
}

TEST(ShapeOutline, EveryKindStaysInItsBoxAndTouchesItsEdges) {
    const Vec2 size{200, 100};
    for (const char* kind : {"rect", "round", "ellipse", "triangle"}) {
        SCOPED_TRACE(kind);
        auto pts = sdlapp::shapeOutline(kind, size, 30, 1);
        ASSERT_GE(pts.size(), 3u);
        EXPECT_TRUE(insideBox(pts, size));
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (auto& p : pts) {
            // The bounds start inverted, so the first point sets all four and the rest can only
            // widen them.
            x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
        }
        // Half a unit of slack, because a curve drawn as straight pieces need not put a point
        // exactly on the box's edge.
        EXPECT_NEAR(x0, 0, 0.5); EXPECT_NEAR(x1, 200, 0.5);
        EXPECT_NEAR(y0, 0, 0.5); EXPECT_NEAR(y1, 100, 0.5);
    }
}

TEST(ShapeOutline, RoundCornersAreClampedToHalfTheShorterSide) {
    // A radius of 500 must come down to 50, half of the 100 side.
    auto pts = sdlapp::shapeOutline("round", {200, 100}, 500, 1);
    EXPECT_TRUE(insideBox(pts, {200, 100}));
    // With the radius at 50 the left end is a half circle: its leftmost point is at mid-height.
    for (auto& p : pts) {
        if (p.x < 1e-3f) {
            EXPECT_NEAR(p.y, 50, 1);
        }
    }
}

TEST(ShapeOutline, NothingForUnknownKindsOrEmptyShapes) {
    EXPECT_TRUE(sdlapp::shapeOutline("star", {10, 10}, 0, 1).empty());
    EXPECT_TRUE(sdlapp::shapeOutline("rect", {0, 10}, 0, 1).empty());
    // A line of no length gives nothing, yet one with zero height still gives four corners, unlike
    // a rect with a zero side.
    EXPECT_TRUE(sdlapp::shapeOutline("line", {0, 0}, 2, 1).empty());
    EXPECT_EQ(sdlapp::shapeOutline("line", {10, 0}, 2, 1).size(), 4u);
}

TEST(OffsetConvex, MovesEdgesInwardWhicheverWayThePolygonWinds) {
    std::vector<Vec2> square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    std::vector<Vec2> reversed(square.rbegin(), square.rend());
    for (const auto& poly : {square, reversed}) {
        auto in = sdlapp::offsetConvex(poly, 2);
        ASSERT_EQ(in.size(), 4u);
        for (auto& p : in) {
            // Moving each side of the 0 to 10 square in by 2 puts the corners at 2 and 8, both 3
            // from the centre at 5. The distance is the same for either winding.
            EXPECT_NEAR(std::fabs(p.x - 5), 3, 1e-4);
            EXPECT_NEAR(std::fabs(p.y - 5), 3, 1e-4);
        }
        // A negative distance grows the polygon: the sides go to -1 and 11, 6 from the centre.
        auto out = sdlapp::offsetConvex(poly, -1);
        for (auto& p : out) EXPECT_NEAR(std::fabs(p.x - 5), 6, 1e-4);
    }
}

}  // namespace
