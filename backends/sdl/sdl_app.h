#pragma once
// The desktop build of the game: a window, or with --screenshot a frame drawn offscreen and saved
// as PNG (no display needed). The headless driver can take screenshots through screenshotHook.
#include "app/options.h"
#include "backends/sdl/offscreen.h"

namespace sdlapp {

// Returns the process exit code.
int run(const app::Options& opts);

}  // namespace sdlapp
