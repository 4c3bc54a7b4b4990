// One rendered frame with the software renderer (offscreen pictures, the window's fallback, GL without
// a GPU), paired with a fill-rect floor: the same draw list with every shape, sprite part and text
// drawn as one filled rectangle of its bounds in its colour (opaque ones replacing pixels, others
// blended), the cheapest way to cover what the frame covers. At 540x960 and 1080x1920, with a room at
// rest and with the tutorial panel open over it. The draw list is built on both sides of a pair.
#include <benchmark/benchmark.h>

#ifdef TRICKHOUSE_BENCH_SDL
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "backends/sdl/renderer.h"
#include "backends/sdl/shape_mesh.h"
#include "backends/common/viewport.h"
#include "bench/bench_game.h"
#include "bench/paired.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/sprite_table.h"

namespace {

bench::BenchGame& game(bool tutorial) {
    static bench::BenchGame atRest(true), newPlayer(false);
    return tutorial ? newPlayer : atRest;
}

void fillBounds(SDL_Renderer* r, const eng::Affine& m, eng::Vec2 size, eng::Color color) {
    SDL_Color c = sdlapp::toSdl(color);
    if (c.a == 0) return;
    eng::Vec2 p[4] = {m.apply({0, 0}), m.apply({size.x, 0}), m.apply(size), m.apply({0, size.y})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    SDL_Rect rect{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    rect.w = static_cast<int>(std::lround(x1)) - rect.x;
    rect.h = static_cast<int>(std::lround(y1)) - rect.y;
    SDL_SetRenderDrawBlendMode(r, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &rect);
}

void drawFloor(SDL_Renderer* r, const eng::DrawList& list, const sdlapp::Viewport& view) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_Rect clip;
    view.canvasPixels(clip.x, clip.y, clip.w, clip.h);
    SDL_SetRenderDrawColor(r, 34, 34, 40, 255);
    SDL_RenderFillRect(r, &clip);
    SDL_RenderSetClipRect(r, &clip);
    const eng::Affine v = view.canvasToPixels();
    for (const eng::DrawItem& item : list.items) {
        if (item.kind == eng::DrawItem::Kind::Sprite && item.sprite) {
            for (size_t i = 0; i < item.sprite->shapes.size(); ++i) {
                eng::DrawItem part = eng::spritePart(item, i);
                fillBounds(r, v * part.matrix, part.size, part.color);
            }
        } else {
            fillBounds(r, v * item.matrix, item.size, item.color);
        }
    }
    SDL_RenderSetClipRect(r, nullptr);
}

void BM_RenderedFrameVsFillRectFloor(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    bench::BenchGame& g = game(state.range(2) != 0);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_Init(SDL_INIT_VIDEO);
    TTF_Init();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    {
        sdlapp::Renderer drawer(r);
        const auto view = sdlapp::Viewport::fit(w, h);
        eng::World& world = g.app->world();
        drawer.draw(eng::buildDrawList(world), view);  // texts rasterised before timing starts
        SDL_RenderFlush(r);
        bench::runPaired(
            state,
            [&] {
                drawer.draw(eng::buildDrawList(world), view);
                SDL_RenderFlush(r);
            },
            [&] {
                drawFloor(r, eng::buildDrawList(world), view);
                SDL_RenderFlush(r);
            },
            3);
        state.counters["items"] = static_cast<double>(eng::buildDrawList(world).items.size());
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
// size, tutorial panel open (1) or a room at rest (0); target: ratio at most 1.3 with the panel open
BENCHMARK(BM_RenderedFrameVsFillRectFloor)
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->ArgNames({"w", "h", "tutorial"})
    ->UseManualTime()
    ->Iterations(40)
    ->Unit(benchmark::kMillisecond);

}  // namespace
#endif

BENCHMARK_MAIN();
