#pragma once
// One falling paper piece: a random colour, spin and drift, moved every frame (so it follows the
// frame rate), gone once it falls below the bottom edge of the screen.
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace th {

// The celebration is laid out in world units of 192 canvas units, with the origin at the centre of
// the canvas and y up: the screen spans x -2.8..2.8 and y -5..5.
inline constexpr float kWorldUnit = 192;
eng::Vec2 worldToCanvas(eng::Vec2 world);
eng::Vec2 canvasToWorld(eng::Vec2 canvas);

class Kami : public eng::Component {
    ENG_TYPE(Kami, eng::Component)
public:
    int x = 0, y = 0, z = 0;  // degrees per frame about each axis
    float rndX = 0;           // drift per frame, world units
    float rndY = 0;           // fall per frame, world units
    eng::Vec2 destroyPos;     // world position of the bottom-left screen corner

    void start() override;
    void update() override;

    // Places the piece at a world position.
    void setWorldPosition(eng::Vec2 world);

private:
    float angleX_ = 0, angleY_ = 0;
    eng::Vec2 pos_;
};

}  // namespace th
