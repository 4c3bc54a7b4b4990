// Checks screenshots for the window tests:
//   png_check colours FILE MIN      the picture has at least MIN distinct colours (it is not blank)
//   png_check differ A B [SHARE]    at least SHARE (default 0.001) of the pixels differ between A and B
//   png_check filled FILE WxH       the picture is WxH and its top and bottom rows show no bar colour:
//                                   the canvas reaches both edges
// Exits 0 when the check holds, 1 when it does not, 2 on bad use or an unreadable file.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<Uint32> px;
};

bool load(const char* file, Picture& out) {
    SDL_Surface* s = IMG_Load(file);
    if (!s) {
        std::fprintf(stderr, "png_check: cannot read %s: %s\n", file, IMG_GetError());
        return false;
    }
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) return false;
    out.w = c->w;
    out.h = c->h;
    out.px.resize(static_cast<size_t>(c->w) * static_cast<size_t>(c->h));
    for (int y = 0; y < c->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(c->pixels) + y * c->pitch);
        std::copy(row, row + c->w, out.px.begin() + static_cast<long>(y) * c->w);
    }
    SDL_FreeSurface(c);
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: png_check colours FILE MIN | png_check differ A B [SHARE] | png_check filled FILE WxH\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return usage();
    std::string what = argv[1];
    if (what == "colours") {
        Picture p;
        if (!load(argv[2], p)) return 2;
        std::unordered_set<Uint32> colours(p.px.begin(), p.px.end());
        long min = std::atol(argv[3]);
        std::printf("%s: %dx%d, %zu colours\n", argv[2], p.w, p.h, colours.size());
        return static_cast<long>(colours.size()) >= min ? 0 : 1;
    }
    if (what == "differ") {
        Picture a, b;
        if (!load(argv[2], a) || !load(argv[3], b)) return 2;
        if (a.w != b.w || a.h != b.h) {
            std::printf("%s and %s differ in size\n", argv[2], argv[3]);
            return 0;
        }
        double share = argc > 4 ? std::atof(argv[4]) : 0.001;
        size_t changed = 0;
        for (size_t i = 0; i < a.px.size(); ++i) changed += a.px[i] != b.px[i];
        double got = a.px.empty() ? 0 : static_cast<double>(changed) / static_cast<double>(a.px.size());
        std::printf("%s vs %s: %.4f of the pixels differ\n", argv[2], argv[3], got);
        return got >= share ? 0 : 1;
    }
    if (what == "filled") {
        Picture p;
        int w = 0, h = 0;
        if (!load(argv[2], p) || std::sscanf(argv[3], "%dx%d", &w, &h) != 2) return 2;
        if (p.w != w || p.h != h) {
            std::printf("%s is %dx%d, not %dx%d\n", argv[2], p.w, p.h, w, h);
            return 1;
        }
        const Uint32 bar = 0xff222228;  // the renderer's colour outside the canvas (34, 34, 40)
        size_t barPixels = 0;
        for (int x = 0; x < p.w; ++x) {
            barPixels += p.px[static_cast<size_t>(x)] == bar;
            barPixels += p.px[static_cast<size_t>(p.h - 1) * static_cast<size_t>(p.w) + static_cast<size_t>(x)] == bar;
        }
        std::printf("%s: %zu bar-coloured pixels in the top and bottom rows\n", argv[2], barPixels);
        return barPixels == 0 ? 0 : 1;
    }
    return usage();
}
