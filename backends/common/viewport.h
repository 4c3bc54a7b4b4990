#pragma once
// The canvas on an output of any size: scaled to fit and centred. The canvas is as tall as the
// output asks for (World::canvasHeightFor), so a tall screen is filled; a screen wider than 9:16
// gets bars at the sides. Maps canvas points to output pixels and back.
#include <algorithm>

#include "engine/core/math.h"
#include "engine/scene/world.h"

namespace backend_common {

struct Viewport {
    float scale = 1;        // output pixels per canvas unit
    float offsetX = 0, offsetY = 0;
    int outputW = 0, outputH = 0;
    float canvasH = eng::World::kCanvasH;

    static Viewport fit(int outputW, int outputH, float canvasH = eng::World::kCanvasH) {
        Viewport v;
        v.outputW = outputW;
        v.outputH = outputH;
        v.canvasH = canvasH;
        v.scale = std::max(1e-4f, std::min(outputW / eng::World::kCanvasW, outputH / canvasH));
        v.offsetX = (outputW - eng::World::kCanvasW * v.scale) / 2;
        v.offsetY = (outputH - canvasH * v.scale) / 2;
        return v;
    }
    eng::Affine canvasToPixels() const { return {scale, 0, 0, scale, offsetX, offsetY}; }
    eng::Vec2 toPixels(eng::Vec2 c) const { return {offsetX + c.x * scale, offsetY + c.y * scale}; }
    eng::Vec2 toCanvas(eng::Vec2 px) const { return {(px.x - offsetX) / scale, (px.y - offsetY) / scale}; }
    // The canvas area in whole output pixels.
    void canvasPixels(int& x, int& y, int& w, int& h) const {
        x = static_cast<int>(offsetX + 0.5f);
        y = static_cast<int>(offsetY + 0.5f);
        w = static_cast<int>(eng::World::kCanvasW * scale + 0.5f);
        h = static_cast<int>(canvasH * scale + 0.5f);
    }
};

}  // namespace backend_common
