// Drawing again only what changed: the area found between two frames, and frames drawn that way
// with the software renderer, pixel for pixel the same as frames drawn whole.
#include "backends/common/frame_damage.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <sstream>

#include "app/app.h"
#include "app/driver.h"
#include "backends/headless/headless_platform.h"
#include "backends/sdl/renderer.h"

namespace {

using backend_common::frameDamage;

eng::DrawItem box(float x, float y, float w, float h) {
    eng::DrawItem i;
    i.shape = "rect";
    i.matrix = eng::Affine::translate({x, y});
    i.size = {w, h};
    return i;
}

eng::DrawList listOf(std::vector<eng::DrawItem> items) {
    eng::DrawList l;
    l.items = std::move(items);
    return l;
}

TEST(FrameDamage, CoversWhatMovedAndOnlyThat) {
    const eng::Affine view = eng::Affine::scale({2, 2});
    const auto before = listOf({box(0, 0, 500, 500), box(10, 10, 20, 20), box(300, 300, 10, 10)});
    auto moved = before;
    moved.items[1].matrix = eng::Affine::translate({50, 10});
    auto d = frameDamage(before, moved, view);
    ASSERT_FALSE(d.whole);
    // Old place (20..60 px) and new place (100..140 px), with the soft edge around them.
    EXPECT_LE(d.x0, 20);
    EXPECT_GE(d.x1, 140);
    EXPECT_LE(d.y0, 20);
    EXPECT_GE(d.y1, 60);
    EXPECT_LT(d.x1 - d.x0, 130);
    EXPECT_LT(d.y1 - d.y0, 50);

    EXPECT_TRUE(frameDamage(before, before, view).empty());
    struct Case {
        const char* what;
        eng::DrawList now;
    };
    auto longer = before;
    longer.items.push_back(box(1, 1, 1, 1));
    auto otherLanguage = before;
    otherLanguage.language = "ja";
    eng::DrawItem text = box(0, 0, 100, 20);
    text.kind = eng::DrawItem::Kind::Text;
    text.text = "a";
    auto withText = before, otherText = before;
    withText.items[2] = text;
    text.text = "b";
    otherText.items[2] = text;
    for (const Case& c : {Case{"an item more", longer}, Case{"another language", otherLanguage}})
        EXPECT_TRUE(frameDamage(before, c.now, view).whole) << c.what;
    EXPECT_TRUE(frameDamage(withText, otherText, view).whole) << "a text changed";
}

// Every frame of the looping tutorial hand drawn twice: whole on one surface, only what changed on
// another that keeps its last frame. The two must not differ by one pixel.
TEST(FrameDamage, FramesDrawnInPartAreTheFramesDrawnWhole) {
    app::Options opts;
    opts.headless = true;
    opts.lang = "ja";
    opts.dataDir = (std::filesystem::temp_directory_path() / "trickhouse-frame-damage-test").string();
    std::filesystem::remove_all(opts.dataDir);
    app::App game(opts, std::make_unique<headless::HeadlessPlatform>());
    game.platform().logToStderr = false;
    std::string error;
    ASSERT_TRUE(game.init(error)) << error;
    std::ostringstream out;
    app::Driver driver(game, out);
    driver.handle("start 0");
    driver.handle("settle 3");
    driver.handle("tap Panel/SafeArea/TutorialPanel/Window/OkBtn");

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    ASSERT_EQ(TTF_Init(), 0);
    const int w = 540, h = 960;
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* rw = SDL_CreateSoftwareRenderer(whole);
    SDL_Renderer* rp = SDL_CreateSoftwareRenderer(part);
    {
        // Shapes drawn as meshes on both, so the two differ only in what is drawn again.
        sdlapp::Renderer drawWhole(rw, false), drawPart(rp, false);
        const auto view = sdlapp::Viewport::fit(w, h);
        eng::DrawList shown = eng::buildDrawList(game.world());
        drawPart.draw(shown, view);
        int partial = 0;
        for (int frame = 0; frame < 90; ++frame) {
            driver.handle("frames 1");
            eng::DrawList now = eng::buildDrawList(game.world());
            drawWhole.draw(now, view);
            SDL_RenderFlush(rw);
            const auto d = frameDamage(shown, now, view.canvasToPixels());
            if (d.whole) {
                drawPart.draw(now, view);
            } else if (!d.empty()) {
                const int x0 = static_cast<int>(std::floor(d.x0)), y0 = static_cast<int>(std::floor(d.y0));
                const SDL_Rect area{x0, y0, static_cast<int>(std::ceil(d.x1)) - x0, static_cast<int>(std::ceil(d.y1)) - y0};
                drawPart.draw(now, view, &area);
                ++partial;
            }
            SDL_RenderFlush(rp);
            shown = std::move(now);
            ASSERT_EQ(std::memcmp(whole->pixels, part->pixels, static_cast<size_t>(h) * whole->pitch), 0)
                << "frame " << frame;
        }
        EXPECT_GT(partial, 30) << "the hand's frames are drawn in part";
    }
    SDL_DestroyRenderer(rw);
    SDL_DestroyRenderer(rp);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(part);
    TTF_Quit();
    SDL_Quit();
}

}  // namespace
