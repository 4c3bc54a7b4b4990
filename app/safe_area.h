#pragma once
// The simulated safe area of --safe-area "T,B": top and bottom insets in pixels of a window
// `windowHeight` pixels high, turned into the canvas rectangle the game's SafeArea reads.
#include <string>

#include "engine/core/math.h"

namespace app {

// An empty option gives the whole canvas. False with a message for anything but two whole,
// non-negative numbers that leave some of the window.
bool safeAreaFromOption(const std::string& option, int windowHeight, eng::Rect& out, std::string& error);

}  // namespace app
