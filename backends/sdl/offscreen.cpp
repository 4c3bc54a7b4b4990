/*
 * Renders draw lists into a memory surface through SDL's software renderer and writes pictures as
 * PNG files. Offscreen::create() builds the surface, then the renderer on it, then the drawer that
 * uses the renderer, and the destructor goes the other way. save() draws and writes in one step,
 * savePng() reads back from an existing renderer instead, and screenshotHook() keeps one Offscreen
 * for repeated shots.
 */
#include "backends/sdl/offscreen.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "app/app.h"

namespace sdlapp {

namespace {

// The byte order the PNG writer takes as it is (RGBA in memory): a picture in any other format is
// first converted into a full copy.
constexpr Uint32 kPngFormat = SDL_PIXELFORMAT_ABGR8888;

bool writePng(SDL_Surface* s, const std::string& file, std::string& error) {
    if (IMG_SavePNG(s, file.c_str()) != 0) {
        error = "cannot write the screenshot " + file + ": " + SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<Offscreen> Offscreen::create(int w, int h, std::string& error) {
    // TTF_Init() counts its calls, so the check keeps repeated creates from raising the count.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<Offscreen> o(new Offscreen);
    o->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPngFormat);
    if (o->surface_) o->renderer_ = SDL_CreateSoftwareRenderer(o->surface_);
    // One test covers both failures, since renderer_ stays null without a surface. The destructor
    // then frees whatever was made.
    if (!o->renderer_) {
        error = std::string("cannot make an offscreen renderer: ") + SDL_GetError();
        return nullptr;
    }
    o->drawer_ = std::make_unique<Renderer>(o->renderer_, false);
    return o;
}

Offscreen::~Offscreen() {
    drawer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

const SDL_Surface* Offscreen::draw(const eng::DrawList& list) {
    drawer_->draw(list, view(list.canvas.y));
    // SDL may queue drawing commands; the flush carries them out so that the surface holds the
    // pixels before it is returned.
    SDL_RenderFlush(renderer_);
    return surface_;
}

bool Offscreen::save(const eng::DrawList& list, const std::string& file, std::string& error) {
    return writePng(const_cast<SDL_Surface*>(draw(list)), file, error);
}

bool savePng(SDL_Renderer* r, int w, int h, const std::string& file, std::string& error) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kPngFormat);
    if (!s) {
        error = std::string("cannot make a picture: ") + SDL_GetError();
        return false;
    }
    // A null rectangle reads the whole viewport, so w and h must cover it: the surface has room
    // for w x h pixels only.
    bool ok = SDL_RenderReadPixels(r, nullptr, kPngFormat, s->pixels, s->pitch) == 0;
    if (!ok) error = std::string("cannot read the window's pixels: ") + SDL_GetError();
    else ok = writePng(s, file, error);
    SDL_FreeSurface(s);
    return ok;
}

std::function<bool(const std::string&, std::string&)> screenshotHook(app::App& game) {
    // std::function needs a callable that can be copied, so the copies share one Offscreen through
    // this pointer. It is made at the first shot, with the size the options have then, and a
    // failed attempt is repeated at the next. The hook refers to the game, which must outlive it.
    auto target = std::make_shared<std::unique_ptr<Offscreen>>();
    return [&game, target](const std::string& file, std::string& error) {
        if (!*target) *target = Offscreen::create(game.options().width, game.options().height, error);
        if (!*target) return false;
        return (*target)->save(eng::buildDrawList(game.world()), file, error);
    };
}

}  // namespace sdlapp
