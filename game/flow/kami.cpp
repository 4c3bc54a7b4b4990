/*
 * Moves one falling paper piece. start() picks its colour, spin and drift and reads where the
 * object already stands; update() then turns it, moves it and destroys it once it is below the
 * screen. The position is kept in world units in pos_, and setWorldPosition() is the step that
 * carries it over to the canvas.
 */
#include "game/flow/kami.h"

#include <cmath>

#include "engine/platform/platform.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/widgets.h"

namespace th {

ENG_REGISTER(Kami)
void Kami::describe(eng::TypeBuilder<Kami>& t) {
    t.field("x", &Kami::x, "degrees per frame about x");
    t.field("y", &Kami::y, "degrees per frame about y");
    t.field("z", &Kami::z, "degrees per frame about z");
    t.field("rndX", &Kami::rndX, "drift per frame");
    t.field("rndY", &Kami::rndY, "fall per frame");
}

// The y axis flips: world y 1 lies 192 canvas units above the centre, which is a smaller canvas y.
// canvasToWorld() is the exact inverse, so change both together.
eng::Vec2 worldToCanvas(eng::Vec2 w) {
    return {eng::World::kCanvasW / 2 + w.x * kWorldUnit, eng::World::kCanvasH / 2 - w.y * kWorldUnit};
}

eng::Vec2 canvasToWorld(eng::Vec2 c) {
    return {(c.x - eng::World::kCanvasW / 2) / kWorldUnit, (eng::World::kCanvasH / 2 - c.y) / kWorldUnit};
}

void Kami::setWorldPosition(eng::Vec2 w) {
    pos_ = w;
    gameObject()->setWorldPosition(worldToCanvas(w));
}

void Kami::start() {
    // No white: it would vanish on the cream background.
    static const eng::Color kColours[] = {
        {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 1, 1}, {0, 1, 0, 1}, {1, 0.92f, 0.016f, 1}, {1, 0.5f, 0, 1}, {1, 0, 1, 1},
    };
    eng::Platform& p = world().platform();
    gameObject()->rect.localScale = {1.2f, 1.2f};
    x = p.randomRange(-10, 10);
    y = p.randomRange(-10, 10);
    z = p.randomRange(-10, 10);
    rndX = p.randomFloat(-0.07f, 0.08f);
    rndY = p.randomFloat(0.1f, 0.2f);
    if (auto* img = gameObject()->getComponent<eng::Image>()) img->color = kColours[p.randomRange(0, 7)];
    destroyPos = canvasToWorld({0, world().canvasSize().y});  // the bottom edge, however tall the screen
    pos_ = canvasToWorld(gameObject()->worldPosition());
}

void Kami::update() {
    eng::GameObject* o = gameObject();
    // Turning about x and y shows as the piece narrowing and widening; about z as a real turn.
    angleX_ += static_cast<float>(x);
    angleY_ += static_cast<float>(y);
    o->rect.rotation += static_cast<float>(z);
    constexpr float kRad = 3.14159265f / 180;
    // Keeps the cosine at least 0.05 from zero with its sign, so a piece seen edge-on is still
    // drawn: at 60 degrees the scale is 0.6, near 90 it stops at 0.06 or -0.06.
    auto squash = [](float deg) {
        float c = std::cos(deg * kRad);
        return 1.2f * (std::fabs(c) < 0.05f ? (c < 0 ? -0.05f : 0.05f) : c);
    };
    o->rect.localScale = {squash(angleY_), squash(angleX_)};
    setWorldPosition({pos_.x + rndX, pos_.y - rndY});
    if (pos_.y < destroyPos.y) world().destroy(o);
}

}  // namespace th
