/*
 * Turns text items into tinted textures on the renderer. A draw derives a pixel size from the
 * item's matrix and looks the text up together with everything that shapes it; on a miss the lines
 * are wrapped, rendered white into one block and uploaded. Faces come from the process-wide font
 * files, are held per script and weight by each renderer, and are resized on request. Entries are
 * stamped with a frame counter as they are drawn, so endFrame has to follow each frame's draws for
 * old textures to be let go.
 */
#include "backends/sdl/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>

#include "backends/sdl/font_collection.h"
#include "backends/sdl/shape_mesh.h"
#include "backends/common/text_wrap.h"

namespace sdlapp {

using backend_common::wrapText;

namespace {

constexpr int kMaxTexture = 8192;
constexpr uint64_t kKeepFrames = 120;           // an unused text survives this many drawn frames
// Under the soft limit, and with fewer than 64 entries, endFrame skips its sweep. Over the hard
// one, a text not drawn in the frame just ended goes without waiting out kKeepFrames.
constexpr size_t kSoftBytes = 48u << 20, kHardBytes = 128u << 20;

bool readable(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

const char* const kFontDirs[] = {"/usr/share/fonts/opentype/noto", "/usr/share/fonts/noto-cjk",
                                 "/usr/share/fonts/google-noto-cjk", "/usr/share/fonts/opentype/noto-cjk"};

const char* familyTag(Script s) {
    switch (s) {
        case Script::SimplifiedChinese: return "CJK SC";
        case Script::TraditionalChinese: return "CJK TC";
        default: return "CJK JP";
    }
}

}  // namespace

// The traditional tags are tested first because the plain "zh" prefix matches them too: "zh-TW"
// gives traditional, "zh-CN" simplified, and "en" falls through to the Japanese faces.
Script scriptForLanguage(const std::string& language) {
    auto starts = [&](const char* p) { return language.rfind(p, 0) == 0; };
    if (starts("zh-Hant") || starts("zh-TW") || starts("zh-HK") || starts("zh-MO")) return Script::TraditionalChinese;
    if (starts("zh")) return Script::SimplifiedChinese;
    return Script::Japanese;
}

FontFiles& FontFiles::instance() {
    static FontFiles files;
    return files;
}

// The first directory with the regular collection wins, and bold is looked for only beside it;
// without a bold file, file() hands out the regular one for both weights.
FontFiles::FontFiles() {
    for (const char* dir : kFontDirs) {
        std::string base(dir);
        if (readable(base + "/NotoSansCJK-Regular.ttc")) {
            regularPath_ = base + "/NotoSansCJK-Regular.ttc";
            if (readable(base + "/NotoSansCJK-Bold.ttc")) boldPath_ = base + "/NotoSansCJK-Bold.ttc";
            break;
        }
    }
    if (regularPath_.empty())
        std::cerr << "trickhouse: no Noto Sans CJK font (NotoSansCJK-Regular.ttc) found under "
                     "/usr/share/fonts; texts are not drawn (install fonts-noto-cjk)\n";
}

// Picks the first face with the script's tag in one of its names and "Mono" in none of them, or
// face 0 when there is no match. The answer is remembered per script and weight, so the
// collection's names are read once for each.
int FontFiles::faceIndex(Script s, bool bold) {
    auto key = std::make_pair(s, bold);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    // The collection's face order is not promised, so faces are found by family name.
    int found = 0;
    const auto faces = fontFamilyNames(file(bold));
    for (size_t i = 0; i < faces.size(); ++i) {
        bool script = false, mono = false;
        for (const std::string& name : faces[i]) {
            script = script || name.find(familyTag(s)) != std::string::npos;
            mono = mono || name.find("Mono") != std::string::npos;
        }
        if (script && !mono) {
            found = static_cast<int>(i);
            break;
        }
    }
    faces_[key] = found;
    return found;
}

TTF_Font* FontFiles::open(Script s, bool bold, int px) {
    if (regularPath_.empty()) return nullptr;
    if (auto it = ahead_.find({s, bold}); it != ahead_.end()) {
        TTF_Font* f = it->second;
        // Ownership passes to the caller here; left in the map, the face would be closed a second
        // time by closeAhead.
        ahead_.erase(it);
        if (TTF_SetFontSize(f, px) == 0) return f;
        TTF_CloseFont(f);
    }
    return TTF_OpenFontIndex(file(bold).c_str(), px, faceIndex(s, bold));
}

void FontFiles::openAhead(Script s) {
    if (regularPath_.empty()) return;
    // The size given here is provisional, since open() sets the one asked for. A face that fails
    // to open leaves no entry, and open() then tries the file itself.
    for (bool bold : {false, true})
        if (!ahead_.count({s, bold}))
            if (TTF_Font* f = TTF_OpenFontIndex(file(bold).c_str(), 16, faceIndex(s, bold))) ahead_[{s, bold}] = f;
}

void FontFiles::closeAhead() {
    for (auto& [key, f] : ahead_) TTF_CloseFont(f);
    ahead_.clear();
}

// Has to run before TTF_Quit, as closing a font needs the library still running.
OpenFaces::~OpenFaces() {
    for (auto& [k, f] : faces_)
        if (f.font) TTF_CloseFont(f.font);
}

// A failed open stays in the map as null and is not tried again. The face is shared by all sizes,
// so the returned pointer keeps its size only until the next call for the same script and weight.
TTF_Font* OpenFaces::at(Script s, bool bold, int px) {
    auto [it, added] = faces_.try_emplace({s, bold});
    Face& f = it->second;
    if (added && (f.font = FontFiles::instance().open(s, bold, px))) f.px = px;
    if (f.font && f.px != px && TTF_SetFontSize(f.font, px) == 0) f.px = px;
    return f.font;
}

// Has to run while the SDL renderer still exists, because destroying that frees its textures as
// well.
TextRenderer::~TextRenderer() {
    for (auto& [k, e] : cache_)
        if (e.texture) SDL_DestroyTexture(e.texture);
}

// Owned keys are hashed through this same overload, so a stored key and a view of equal content
// land in the same bucket. The lookup without a key string depends on that.
size_t TextRenderer::KeyHash::operator()(const KeyView& k) const {
    size_t h = std::hash<std::string_view>{}(k.text);
    const int parts[] = {k.look.px, k.look.wrapPx, k.look.alignment, k.look.bold ? 1 : 0, static_cast<int>(k.look.script)};
    for (int p : parts) h = h * 1000003u ^ static_cast<size_t>(p);
    return h * 1000003u ^ std::hash<float>{}(k.look.lineSpacing);
}

// Each way out goes through keep(), so a text that cannot be rendered is cached with a null
// texture and not attempted again on each frame. The returned pointer survives rehashing and holds
// until endFrame erases the entry.
const TextRenderer::Entry* TextRenderer::rasterise(const KeyView& key, const eng::DrawItem& item) {
    Entry e;
    e.lastUsed = frame_;
    auto keep = [&]() -> const Entry* {
        return &cache_.emplace(Key{std::string(key.text), key.look}, e).first->second;
    };
    const int wrapPx = key.look.wrapPx;
    TTF_Font* f = fonts_.at(key.look.script, item.bold, key.look.px);
    if (!f) return keep();
    auto measure = [&](const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return static_cast<float>(w);
    };
    std::vector<std::string> lines = wrapText(item.text, static_cast<float>(wrapPx), measure);
    const int skip = TTF_FontLineSkip(f);
    const float pitch = static_cast<float>(skip) * std::clamp(item.lineSpacing, 0.1f, 10.0f);
    std::vector<int> widths;
    int width = 0;
    for (auto& l : lines) {
        widths.push_back(l.empty() ? 0 : static_cast<int>(measure(l)));
        width = std::max(width, widths.back());
    }
    // The last line takes a full line skip, whatever the spacing: with a skip of 30, spacing 1.5
    // and three lines, the pitch is 45 and the height 30 + 90 = 120.
    int height = skip + static_cast<int>(std::ceil(pitch * static_cast<float>(lines.size() - 1)));
    width = std::min(width, kMaxTexture);
    height = std::min(height, kMaxTexture);
    if (width <= 0 || height <= 0) return keep();

    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return keep();
    // Transparent white, not transparent black: half-covered glyph edges blend with this colour,
    // and black would leave them grey under the tint.
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        int x = 0;
        if (key.look.alignment == 1) x = (width - widths[i]) / 2;
        else if (key.look.alignment == 2) x = width - widths[i];
        // Rounded from the line's index and not summed line by line, so errors do not build up: a
        // pitch of 33.6 puts lines at 0, 34, 67 and 101.
        SDL_Rect dst{x, static_cast<int>(std::lround(pitch * static_cast<float>(i))), s->w, s->h};
        // Blending lets tightly spaced lines overlap without the clear part of one wiping out the
        // other.
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(s, nullptr, block, &dst);
        SDL_FreeSurface(s);
    }
    e.texture = SDL_CreateTextureFromSurface(r_, block);
    SDL_FreeSurface(block);
    if (e.texture) {
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
        e.w = width;
        e.h = height;
        // Four bytes per ARGB pixel; endFrame subtracts the same product, so the two must stay in
        // step.
        bytes_ += static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }
    return keep();
}

void TextRenderer::draw(const eng::DrawItem& item, const eng::Affine& view, Script script) {
    const eng::Affine m = view * item.matrix;
    // The root of the determinant ignores rotation and averages uneven scales: 2 by 2 gives 2, and
    // 1 by 4 also gives 2. A font size of 20 at 1.5 is rasterised at 30 pixels.
    const float ppu = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));  // output pixels per local unit
    if (ppu < 1e-4f || item.text.empty()) return;
    const int px = std::clamp(static_cast<int>(std::lround(item.fontSize * ppu)), 1, 400);
    const int wrapPx = item.size.x > 0 ? static_cast<int>(std::lround(item.size.x * ppu)) : 0;
    const int alignment = item.alignment == "center" ? 1 : item.alignment == "right" ? 2 : 0;
    // Only borrows the item's text; rasterise copies it into an owned key when the entry is
    // stored.
    const KeyView key{item.text, Look{px, wrapPx, item.lineSpacing, alignment, item.bold, script}};
    const Entry* e;
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        e = &it->second;
    } else {
        e = rasterise(key, item);
    }
    if (!e || !e->texture) return;

    // The block keeps its rasterised pixel size, placed by the alignment and centred vertically.
    const float lw = static_cast<float>(e->w) / ppu, lh = static_cast<float>(e->h) / ppu;
    float x0 = 0;
    if (alignment == 1) x0 = (item.size.x - lw) / 2;
    else if (alignment == 2) x0 = item.size.x - lw;
    // A block taller than the item gets a negative offset and overhangs equally above and below.
    const float y0 = (item.size.y - lh) / 2;
    eng::Vec2 p[4] = {m.apply({x0, y0}), m.apply({x0 + lw, y0}), m.apply({x0 + lw, y0 + lh}), m.apply({x0, y0 + lh})};
    SDL_Color c = toSdl(item.color);
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && m.a > 0 && m.d > 0) {
        // Upright text lands on whole pixels, one texel per pixel, so it stays sharp; a plain copy
        // of the block, tinted, is the renderer's fastest path.
        SDL_Rect dst{static_cast<int>(std::round(p[0].x)), static_cast<int>(std::round(p[0].y)), e->w, e->h};
        SDL_SetTextureColorMod(e->texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(e->texture, c.a);
        SDL_RenderCopy(r_, e->texture, nullptr, &dst);
        return;
    }
    // Colour and alpha mods stay on the texture, so values left by an earlier upright draw of the
    // same entry would tint it twice.
    SDL_SetTextureColorMod(e->texture, 255, 255, 255);  // the vertex colours tint it here
    SDL_SetTextureAlphaMod(e->texture, 255);
    SDL_Vertex v[4] = {{{p[0].x, p[0].y}, c, {0, 0}},
                       {{p[1].x, p[1].y}, c, {1, 0}},
                       {{p[2].x, p[2].y}, c, {1, 1}},
                       {{p[3].x, p[3].y}, c, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(r_, e->texture, v, 4, idx, 6);
}

void TextRenderer::endFrame() {
    ++frame_;
    if (cache_.size() < 64 && bytes_ < kSoftBytes) return;
    for (auto it = cache_.begin(); it != cache_.end();) {
        const Entry& e = it->second;
        // The counter has already moved on, so a text drawn in the frame just ended has lastUsed +
        // 1 == frame_ and is kept. One last drawn in frame 10 goes stale when the counter reaches
        // 131. Since bytes_ falls as entries go, the early eviction stops once the total is back
        // under the hard limit.
        bool stale = e.lastUsed + kKeepFrames < frame_ || (bytes_ > kHardBytes && e.lastUsed + 1 < frame_);
        if (stale) {
            if (e.texture) {
                SDL_DestroyTexture(e.texture);
                bytes_ -= static_cast<size_t>(e.w) * static_cast<size_t>(e.h) * 4;
            }
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdlapp
