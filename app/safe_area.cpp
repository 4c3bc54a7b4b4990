/*
 * Converts a pair of pixel insets into a rectangle in canvas units. The text is checked first,
 * then the insets against the window's height, and only then is the result scaled.
 */
#include "app/safe_area.h"

#include <cstdlib>

#include "engine/scene/world.h"

namespace app {

namespace {

// Digits only, so signs and spaces fail; at most six of them, so neither the conversion nor the
// sum of two insets can overflow a long.
bool wholeNumber(const std::string& s, long& out) {
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::strtol(s.c_str(), nullptr, 10);
    return true;
}

}  // namespace

bool safeAreaFromOption(const std::string& option, int windowWidth, int windowHeight, eng::Rect& out,
                        std::string& error) {
    const float canvasH = eng::World::canvasHeightFor(windowWidth, windowHeight);
    // Set before any check, so a refused option also leaves the whole canvas in out.
    out = {0, 0, eng::World::kCanvasW, canvasH};
    if (option.empty()) return true;
    size_t comma = option.find(',');
    long top = 0, bottom = 0;
    if (comma == std::string::npos || !wholeNumber(option.substr(0, comma), top) ||
        !wholeNumber(option.substr(comma + 1), bottom)) {
        error = "--safe-area takes T,B: the top and bottom insets in pixels, e.g. 40,30 (got \"" + option + "\")";
        return false;
    }
    if (windowHeight <= 0 || top + bottom >= windowHeight) {
        error = "--safe-area " + option + " leaves nothing of a window " + std::to_string(windowHeight) +
                " pixels high";
        return false;
    }
    // On a canvas twice as high as the window, 40,30 gives y = 80 and takes 140 units off the
    // height.
    float unitsPerPixel = canvasH / static_cast<float>(windowHeight);
    out.y = static_cast<float>(top) * unitsPerPixel;
    out.h = canvasH - static_cast<float>(top + bottom) * unitsPerPixel;
    return true;
}

}  // namespace app
