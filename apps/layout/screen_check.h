#pragma once
// Checks what one screen shows, as drawn: every text (does it fit its rectangle, does it run off
// the canvas or hide under something drawn over it, has its font face every character, does it
// stand out from the pixels actually drawn behind it, has it a Traditional Chinese text where one
// is due) and every control a tap reaches (at least 90 x 90 canvas units, on the canvas). An object
// under a LayoutAllowance is let off the rules the allowance names.
#include <memory>
#include <string>
#include <vector>

#include "apps/layout/finding.h"
#include "backends/sdl/offscreen.h"
#include "backends/sdl/text_renderer.h"

namespace eng {
class World;
}

namespace layout {

constexpr float kMinTarget = 90;  // about 7 mm on a 6-inch phone (the engine's EventSystem::kMinTouch)

class ScreenCheck {
public:
    // Draws at `width` x `height` pixels; a third of the canvas keeps every figure.
    static std::unique_ptr<ScreenCheck> create(int width, int height, std::string& error);
    std::vector<Finding> check(eng::World& w, const std::string& screen, const std::string& lang);
    // A PNG of what the world shows, at the check's size.
    bool save(eng::World& w, const std::string& file, std::string& error);

private:
    ScreenCheck() = default;
    std::unique_ptr<sdlapp::Offscreen> out_;
    sdlapp::OpenFaces faces_;
};

}  // namespace layout
