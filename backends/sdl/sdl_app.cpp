/*
 * Starts the game either as a window session or, when a screenshot file is named, as a fixed run
 * of frames that ends in one saved picture. The result is the process exit code: the screenshot
 * path gives 64 for a bad safe area, 2 for a failed start, 1 for a failed picture and 0 for
 * success.
 */
#include "backends/sdl/sdl_app.h"

#include <iostream>

#include "app/app.h"
#include "app/safe_area.h"
#include "backends/sdl/sdl_platform.h"
#include "backends/sdl/window_session.h"
#include "engine/ui/draw_list.h"

namespace sdlapp {

namespace {

// --screenshot: run the frames asked for, draw the last one offscreen, save it and stop.
int runScreenshot(const app::Options& opts) {
    std::string error;
    auto platform = std::make_unique<SdlPlatform>();
    // The safe area must be set before the platform is moved into the game, as the local pointer
    // is empty afterwards.
    if (!app::safeAreaFromOption(opts.safeArea, opts.width, opts.height, platform->safeArea, error)) {
        std::cerr << "trickhouse: " << error << "\n";
        return 64;
    }
    app::App game(opts, std::move(platform));
    if (!game.init(error)) {
        std::cerr << "trickhouse: cannot start: " << error << "\n";
        return 2;
    }
    for (int i = 0; i < opts.screenshotFrames; ++i) game.frame(app::App::kFrame);
    auto shooter = screenshotHook(game);
    if (!shooter(opts.screenshot, error)) {
        std::cerr << "trickhouse: " << error << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int run(const app::Options& opts) {
    if (!opts.screenshot.empty()) return runScreenshot(opts);
    WindowSession session(opts);
    return session.run();
}

}  // namespace sdlapp
