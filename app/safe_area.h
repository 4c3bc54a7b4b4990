#pragma once
// The simulated safe area of --safe-area "T,B": top and bottom insets in pixels of a window
// `windowWidth` x `windowHeight` pixels, turned into the canvas rectangle the game's SafeArea reads
// (on the canvas that window gets: World::canvasHeightFor).
#include <string>

#include "engine/core/math.h"

namespace app {

// An empty option gives the whole canvas. False with a message for anything but two whole,
// non-negative numbers that leave some of the window.
bool safeAreaFromOption(const std::string& option, int windowWidth, int windowHeight, eng::Rect& out,
                        std::string& error);

}  // namespace app
