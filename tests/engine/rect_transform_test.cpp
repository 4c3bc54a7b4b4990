// Rect transforms: anchors, pivot, scale and rotation to canvas bounds, hit points and moves.
#include <cmath>

#include "tests/engine/engine_test_support.h"

namespace enginetest {
namespace {

using eng::GameObject;
using eng::Rect;
using eng::Vec2;

// Checks how anchors, pivot, position, size, scale and rotation become canvas coordinates, and how
// setWorldPosition goes the other way. Most tests hang a child under the parent built by frame,
// whose corner and size are round numbers, so that the wanted values can be worked out by hand.
// expectNear allows 0.01 on each side because turned rectangles carry float error. No test here
// steps a frame: bounds, sizes and positions must answer for the current rect values at once.
void expectNear(Rect got, Rect want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.w, want.w, 0.01f) << what;
    EXPECT_NEAR(got.h, want.h, 0.01f) << what;
}

class RectTransformTest : public EngineTest {
protected:
    // A 400x200 parent whose top-left corner is at (100, 300) on the canvas.
    GameObject* frame() {
        GameObject* p = world.createObject("frame");
        // With anchors and pivot all at the top-left, anchoredPosition is the corner itself and
        // sizeDelta the whole size.
        p->rect.anchorMin = p->rect.anchorMax = {0, 0};
        p->rect.pivot = {0, 0};
        p->rect.anchoredPosition = {100, 300};
        p->rect.sizeDelta = {400, 200};
        return p;
    }
};

TEST_F(RectTransformTest, WorldBoundsFollowAnchorsPivotScaleAndRotation) {
    struct Case {
        const char* name;
        eng::RectTransform rect;
        Rect want;
    };
    auto rt = [](Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size, Vec2 scale = {1, 1}, float rot = 0) {
        eng::RectTransform r;
        r.anchorMin = aMin;
        r.anchorMax = aMax;
        r.pivot = pivot;
        r.anchoredPosition = pos;
        r.sizeDelta = size;
        r.localScale = scale;
        r.rotation = rot;
        return r;
    };
    // Size is the anchor span times the parent's size plus sizeDelta: the margin case gives 400 -
    // 20 by 200 - 40. For the bottom-right case the pivot lies at (500 - 10, 500 - 20), and taking
    // off the size 100x50 leaves (390, 430). A quarter turn about the corner (100, 300) sends the
    // width down and the height to the left, hence x 50 to 100.
    const Case cases[] = {
        {"centred default", rt({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}), {250, 375, 100, 50}},
        {"top-left anchor, top-left pivot", rt({0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}), {110, 320, 30, 40}},
        {"bottom-right anchor and pivot", rt({1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}), {390, 430, 100, 50}},
        {"stretched to fill", rt({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}), {100, 300, 400, 200}},
        {"stretched with a margin", rt({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}), {110, 320, 380, 160}},
        {"stretched across the top", rt({0, 0}, {1, 0}, {.5f, 0}, {0, 5}, {0, 30}), {100, 305, 400, 30}},
        {"scaled about its pivot", rt({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {2, 2}), {200, 350, 200, 100}},
        {"scaled about a corner pivot", rt({0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {2, 3}), {100, 300, 200, 150}},
        {"rotated a quarter turn", rt({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {1, 1}, 90), {275, 350, 50, 100}},
        {"rotated about a corner", rt({0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {1, 1}, 90), {50, 300, 50, 100}},
    };
    GameObject* parent = frame();
    for (auto& c : cases) {
        GameObject* o = world.createObject(c.name, parent);
        // The whole transform is replaced, so nothing of the object's default placement mixes into
        // the case.
        o->rect = c.rect;
        expectNear(o->worldBounds(), c.want, c.name);
        world.destroyImmediate(o);
    }
}

TEST_F(RectTransformTest, RotationTurnsClockwiseOnScreen) {
    GameObject* o = world.createObject("hand", frame());
    o->rect.anchorMin = o->rect.anchorMax = {0, 0};
    o->rect.pivot = {0, 0};
    o->rect.sizeDelta = {100, 10};
    o->rect.rotation = 90;
    // The local x axis (to the right) turns to point down the screen (y grows downward).
    Vec2 tip = o->worldMatrix().apply({100, 0});
    // The pivot is at (100, 300) and the tip ends 100 below it; a turn the other way would give y
    // 200.
    EXPECT_NEAR(tip.x, 100, 0.01f);
    EXPECT_NEAR(tip.y, 400, 0.01f);
}

TEST_F(RectTransformTest, ContainsWorldPointUsesTheTurnedRectangleNotItsBounds) {
    GameObject* o = world.createObject("diamond");
    o->rect.sizeDelta = {100, 100};
    o->rect.rotation = 45;  // centred on the canvas at (540, 960)
    // Half the diagonal is about 70.7, so 69 above the centre is inside and 72 is not. The point
    // 45 off both ways fails because 45 + 45 = 90 exceeds 70.7, though the bounds reach 70.7 to
    // each side.
    EXPECT_TRUE(o->containsWorldPoint({540, 960}));
    EXPECT_TRUE(o->containsWorldPoint({540, 960 - 69}));   // near the top corner
    EXPECT_FALSE(o->containsWorldPoint({540 - 45, 960 - 45}));  // inside the bounds, outside the diamond
    EXPECT_FALSE(o->containsWorldPoint({540, 960 - 72}));
}

TEST_F(RectTransformTest, SetWorldPositionPutsThePivotOnTheCanvasPointUnderATurnedScaledParent) {
    GameObject* parent = frame();
    // Uneven scale, a turn, a corner anchor and an off-centre pivot all act together, so leaving
    // any of them out when converting back to the parent's space would miss the target.
    parent->rect.localScale = {2, 0.5f};
    parent->rect.rotation = 30;
    GameObject* o = world.createObject("token", parent);
    o->rect.anchorMin = {1, 0};
    o->rect.anchorMax = {1, 0};
    o->rect.pivot = {0.25f, 0.75f};
    o->rect.sizeDelta = {40, 40};
    const Vec2 targets[] = {{0, 0}, {540, 960}, {123.5f, -40}, {1080, 1920}};
    for (Vec2 t : targets) {
        // The same object is moved from target to target, so the result must not depend on where
        // it stood before. One target lies above the canvas and must work as well.
        o->setWorldPosition(t);
        Vec2 got = o->worldPosition();
        EXPECT_NEAR(got.x, t.x, 0.05f);
        EXPECT_NEAR(got.y, t.y, 0.05f);
    }
}

TEST_F(RectTransformTest, SizeOfAStretchedChildFollowsItsParent) {
    GameObject* parent = frame();
    GameObject* o = world.createObject("fill", parent);
    o->rect.anchorMin = {0, 0};
    o->rect.anchorMax = {0.5f, 1};
    o->rect.sizeDelta = {10, 0};
    // Width is 0.5 x 400 + 10 = 210; once the parent is 800 wide it is 0.5 x 800 + 10 = 410, with
    // no call on the child in between.
    EXPECT_EQ(o->size(), (Vec2{210, 200}));
    parent->rect.sizeDelta = {800, 100};
    EXPECT_EQ(o->size(), (Vec2{410, 100}));
}

}  // namespace
}  // namespace enginetest
