// The game: a window when the window backend is built and a display exists, else (or with
// --headless) the line-protocol driver on standard input and output.
#include <cstdlib>
#include <iostream>

#include "app/app.h"
#include "app/crash_replay.h"
#include "app/driver.h"
#include "app/safe_area.h"
#include "backends/headless/headless_platform.h"
#include "engine/platform/platform.h"

#ifdef TRICKHOUSE_HAVE_SDL
#include "backends/sdl/sdl_app.h"
#endif

// Parses the options first, so a bad command line ends with 64 before anything is built, then
// hands over to either the window loop or the line-protocol driver. On the driver path the
// platform gets its safe area before the App takes it over, since the move leaves the local
// pointer null. The game's init has to succeed before a content check may report ok, and the crash
// replay is armed before the driver reads its first command.
int main(int argc, char** argv) {
    app::Options opts;
    std::string error;
    bool help = false;
    if (!app::parseOptions(argc, argv, opts, error, help)) {
        std::cerr << "trickhouse: " << error << "\n" << app::usageText();
        return 64;
    }
    if (help) {
        std::cout << app::usageText();
        return 0;
    }
#ifdef TRICKHOUSE_HAVE_SDL
    // A requested screenshot takes the window path even with neither display variable set.
    bool window = !opts.headless && !opts.checkContent && (!opts.screenshot.empty() || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"));
    if (window) return sdlapp::run(opts);
#endif
    if (!opts.headless && !opts.checkContent)
        std::cerr << "trickhouse: no window available here; running the headless driver (type commands, "
                     "for example: state, targets, tap PATH, settle, quit)\n";
    auto platform = std::make_unique<headless::HeadlessPlatform>();
    if (!app::safeAreaFromOption(opts.safeArea, opts.width, opts.height, platform->safeArea, error)) {
        std::cerr << "trickhouse: " << error << "\n";
        return 64;
    }
    app::App game(opts, std::move(platform));
    // A content check runs the same init as a real start; failure gives 2, apart from the 64 for
    // bad options.
    if (!game.init(error)) {
        std::cerr << "trickhouse: " << (opts.checkContent ? "" : "cannot start: ") << error << "\n";
        return 2;
    }
    if (opts.checkContent) {
        std::cout << "content ok\n";
        return 0;
    }
    app::crash_replay::armFor(game);
    app::Driver driver(game, std::cout);
    driver.keepCrashReplay = true;
#ifdef TRICKHOUSE_HAVE_SDL
    driver.screenshot = sdlapp::screenshotHook(game);  // drawn offscreen, no display needed
#endif
    return driver.run(std::cin);
}
