/*
 * Checks one frame of a world for text and control faults. ScreenCheck::check() builds the draw
 * list once and draws it whole, then takes its texts one at a time: layOut() gives the ink box,
 * which is held against the text's rectangle and the canvas, and two further draws give the pixels
 * behind the text and its letters alone, for judging cover and contrast. Controls follow, probed
 * with hit tests. Findings on texts and controls pass through Allowances before they are kept. The
 * draws share one offscreen surface, so each result is copied into Pixels before the next draw.
 */
#include "apps/layout/screen_check.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "app/inspect.h"
#include "apps/layout/contrast.h"
#include "apps/layout/text_layout.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "game/presentation/layout_allowance.h"
#include "game/presentation/localize_ugui_text.h"

namespace layout {

namespace {

using eng::DrawItem;
using eng::DrawList;

constexpr float kSlack = 1;           // canvas units a measure may be off by
constexpr float kInk = 0.5f;          // a pixel at least half covered by a letter is one of its pixels
constexpr int kSeenTolerance = 40;    // a letter's pixel that differs more than this was drawn over
constexpr float kHiddenShare = 0.85f; // a text hidden this much is not on the screen at all
constexpr float kCoveredShare = 0.1f; // a text hidden this much is clipped by what lies over it
constexpr float kOverlayAlpha = 0.3f; // an overlay at least this opaque takes a text off the screen
constexpr float kTapStep = 5;         // canvas units between the points a control's reach is sampled at

// Rounds for the messages only; the tests themselves compare the unrounded values.
std::string num(float v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.0f", v);
    return s;
}

std::string ratio(float v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.2f:1", v);
    return s;
}

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float area() const { return std::max(0.0f, x1 - x0) * std::max(0.0f, y1 - y0); }
    // Boxes that do not touch give a box turned inside out, which area() counts as 0: x 0 to 10
    // met with x 20 to 30 runs from 20 to 10.
    Box meet(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
    // Prints left, top, width and height, not the two corners.
    std::string text() const { return "[" + num(x0) + ", " + num(y0) + ", " + num(x1 - x0) + ", " + num(y1 - y0) + "]"; }
};

// The canvas box around a local rectangle.
Box bounds(const eng::Affine& m, float x, float y, float w, float h) {
    // All four corners are mapped because the matrix may turn or mirror the rectangle, and then no
    // two of them are sure to be the extremes.
    eng::Vec2 p[4] = {m.apply({x, y}), m.apply({x + w, y}), m.apply({x, y + h}), m.apply({x + w, y + h})};
    Box b{p[0].x, p[0].y, p[0].x, p[0].y};
    for (auto& q : p) b = {std::min(b.x0, q.x), std::min(b.y0, q.y), std::max(b.x1, q.x), std::max(b.y1, q.y)};
    return b;
}

bool inside(const Box& b, const Box& area) {
    return b.x0 >= area.x0 - kSlack && b.y0 >= area.y0 - kSlack && b.x1 <= area.x1 + kSlack && b.y1 <= area.y1 + kSlack;
}

// An object counts as under itself. A null object is under nothing.
bool isUnder(const eng::GameObject* o, const eng::GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// Whether something drawn after item `i` lies over the whole of `ink`: a panel's window or the
// dimming behind a panel. Such a text is not on the screen for the player.
bool underAnOverlay(const DrawList& list, size_t i, const Box& ink) {
    // One item has to cover all the ink by itself. Text that is covered in part, or by several
    // items together, is left to the pixel comparison in check().
    for (size_t j = i + 1; j < list.items.size(); ++j) {
        const DrawItem& above = list.items[j];
        const bool fills = above.kind == DrawItem::Kind::Picture ||
                           (above.kind == DrawItem::Kind::Shape && (above.shape == "rect" || above.shape == "round"));
        // Things drawn by the text's own object or its children are no overlay, and neither is a
        // fill fainter than kOverlayAlpha.
        if (!fills || above.color.a < kOverlayAlpha || (above.source && isUnder(above.source, list.items[i].source)))
            continue;
        if (inside(ink, bounds(above.matrix, 0, 0, above.size.x, above.size.y))) return true;
    }
    return false;
}

// The pixels of a surface, copied out (the offscreen surface is drawn over again), with where its
// format keeps each 8-bit channel.
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    int rs = 16, gs = 8, bs = 0;
    static Pixels of(const SDL_Surface* s) {
        Pixels p{s->w, s->h, std::vector<uint32_t>(static_cast<size_t>(s->w) * s->h), s->format->Rshift,
                 s->format->Gshift, s->format->Bshift};
        for (int y = 0; y < s->h; ++y) {
            // The pitch is in bytes and may be larger than the row's pixels need, so each row is
            // found through a byte pointer and copied by itself. Pixels are read as 32-bit values.
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            std::copy(row, row + s->w, p.px.begin() + static_cast<ptrdiff_t>(y) * s->w);
        }
        return p;
    }
    Rgb at(int x, int y) const {
        // There is no range check here; check() clamps its loops to the canvas's pixels before it
        // reads.
        uint32_t v = px[static_cast<size_t>(y) * w + x];
        return {static_cast<float>((v >> rs) & 0xFF), static_cast<float>((v >> gs) & 0xFF),
                static_cast<float>((v >> bs) & 0xFF)};
    }
};

// The rules an object is let off, from the allowances on it and its parents; a faulty allowance
// is reported once per screen.
class Allowances {
public:
    explicit Allowances(std::vector<Finding>& findings, const std::string& screen, const std::string& lang)
        : findings_(findings), screen_(screen), lang_(lang) {}
    // Walks from the object up to the root and stops at the first allowance that names the rule
    // and gives a reason. It is asked only when a rule is already broken, and may itself add
    // "allowance" findings to the list.
    bool allows(const eng::GameObject* o, const std::string& rule) {
        for (; o; o = o->parent()) {
            auto* a = o->getComponent<th::LayoutAllowance>();
            if (!a) continue;
            std::istringstream words(a->rules);
            bool listed = false;
            for (std::string r; words >> r;) {
                // An unknown word is reported, but the words after it still count.
                if (!th::LayoutAllowance::known().count(r)) fault(o, "\"" + r + "\" is not a rule");
                listed = listed || r == rule;
            }
            // Without a reason the walk goes on, so an allowance further up can still let the
            // object off.
            if (a->reason.empty()) fault(o, "an allowance without a reason allows nothing");
            else if (listed) return true;
        }
        return false;
    }

private:
    void fault(const eng::GameObject* o, const std::string& what) {
        // The key is path plus message, so an allowance over many failing texts is reported once
        // for each thing wrong with it.
        if (reported_.insert(o->path() + what).second) findings_.push_back({screen_, lang_, o->path(), "allowance", what});
    }
    std::vector<Finding>& findings_;
    std::string screen_, lang_;
    std::set<std::string> reported_;
};

}  // namespace

std::unique_ptr<ScreenCheck> ScreenCheck::create(int width, int height, std::string& error) {
    auto out = sdlapp::Offscreen::create(width, height, error);
    if (!out) return nullptr;
    if (!sdlapp::FontFiles::instance().found()) {
        error = "no Noto Sans CJK font found (install fonts-noto-cjk)";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<ScreenCheck> c(new ScreenCheck);
    c->out_ = std::move(out);
    return c;
}

bool ScreenCheck::save(eng::World& w, const std::string& file, std::string& error) {
    return out_->save(eng::buildDrawList(w), file, error);
}

std::vector<Finding> ScreenCheck::check(eng::World& w, const std::string& screen, const std::string& lang) {
    std::vector<Finding> found;
    Allowances allowances(found, screen, lang);
    // The rule is looked up among the allowances first; a finding is added only when none of them
    // covers it.
    auto report = [&](const eng::GameObject* o, const std::string& rule, const std::string& detail) {
        if (!allowances.allows(o, rule)) found.push_back({screen, lang, o ? o->path() : "", rule, detail});
    };

    const DrawList list = eng::buildDrawList(w);
    const Box canvas{0, 0, list.canvas.x, list.canvas.y};  // taller than 1920 on a tall screen
    const sdlapp::Script script = sdlapp::scriptForLanguage(list.language);
    const backend_common::Viewport view = out_->view(list.canvas.y);
    DrawList scratch;
    scratch.language = list.language;
    const Pixels empty = Pixels::of(out_->draw(scratch));
    const Pixels shown = Pixels::of(out_->draw(list));
    int cx, cy, cw, ch;
    view.canvasPixels(cx, cy, cw, ch);
    // The bare background at the middle of the canvas is the zero level for the white mask further
    // down.
    const Rgb back = empty.at(cx + cw / 2, cy + ch / 2);

    for (size_t i = 0; i < list.items.size(); ++i) {
        const DrawItem& item = list.items[i];
        if (item.kind != DrawItem::Kind::Text || !item.source) continue;
        const eng::GameObject* o = item.source;
        const TextLayout t = layOut(faces_, item, script);
        // Without a font face there are no measures, and without ink there is no box to test.
        if (!t.measured || t.inkBottom <= t.inkTop) continue;
        // Any alignment other than center and right starts at the left edge. A centred text that
        // is too wide spills evenly: 120 wide in a box of 100 starts at -10.
        float x0 = 0;
        if (item.alignment == "center") x0 = (item.size.x - t.width) / 2;
        else if (item.alignment == "right") x0 = item.size.x - t.width;
        const float y0 = (item.size.y - t.blockHeight) / 2;
        // inkTop counts from the top of the block, so y0 is added to place it in the item's
        // rectangle before the matrix takes it to the canvas.
        const Box ink = bounds(item.matrix, x0, y0 + t.inkTop, t.width, t.inkBottom - t.inkTop);
        if (ink.meet(canvas).area() <= 0 || underAnOverlay(list, i, ink)) continue;  // in a room not shown, behind a panel

        const std::string lines = std::to_string(t.lines.size()) + (t.lines.size() == 1 ? " line" : " lines");
        // A width of 0 sets no limit. In a box 300 wide, a text of 301 passes and one of 301.5 is
        // reported.
        if (item.size.x > 0 && t.width > item.size.x + kSlack)
            report(o, "overflow", "the text is " + num(t.width) + " wide in a box " + num(item.size.x) + " wide (" + lines + ")");
        // The ink is tested, not the block: a block starting at -10 whose ink begins 12 lower
        // starts at 2 and fits.
        if (y0 + t.inkTop < -kSlack || y0 + t.inkBottom > item.size.y + kSlack)
            report(o, "overflow", "the letters take " + num(t.inkBottom - t.inkTop) + " of height in a box " +
                                      num(item.size.y) + " high (" + lines + ")");
        for (const std::string& word : t.tooWide)
            report(o, "overflow", "the word \"" + word + "\" is cut: wider than its box (" + num(item.size.x) + ")");
        if (!inside(ink, canvas)) report(o, "clipped", "the letters " + ink.text() + " run off the canvas");
        if (!t.missing.empty()) {
            std::string chars;
            for (uint32_t cp : t.missing) chars += (chars.empty() ? "" : ", ") + describeCodePoint(cp);
            report(o, "glyphs", faceName(script, item.bold) + " has no " + chars);
        }
        if (lang == "zh-Hant")
            if (auto* loc = o->getComponent<th::LocalizeUGUIText>(); loc && !loc->chineseText.empty() &&
                                                                     loc->chineseTraditionalText.empty())
                report(o, "translation", "\"" + loc->chineseText + "\" has no Traditional Chinese text (label zh-Hant)");

        // What is drawn behind the text, and the text alone as a white mask.
        scratch.items.assign(list.items.begin(), list.items.begin() + static_cast<ptrdiff_t>(i));
        const Pixels behind = Pixels::of(out_->draw(scratch));
        // The mask keeps the item's place, font and text but not its colour, so its pixels tell
        // how far a letter covers them whatever the text's own colour and opacity are.
        DrawItem mask = item;
        mask.color = eng::Color::white();
        scratch.items.assign(1, mask);
        const Pixels alone = Pixels::of(out_->draw(scratch));

        const Box px = bounds(view.canvasToPixels(), ink.x0, ink.y0, ink.x1 - ink.x0, ink.y1 - ink.y0);
        // One pixel is added on each side for soft edges, then the range is cut to the canvas's
        // pixels, which also keeps the reads within the copied surface.
        const int xa = std::max(cx, static_cast<int>(std::floor(px.x0)) - 1);
        const int ya = std::max(cy, static_cast<int>(std::floor(px.y0)) - 1);
        const int xb = std::min(cx + cw, static_cast<int>(std::ceil(px.x1)) + 1);
        const int yb = std::min(cy + ch, static_cast<int>(std::ceil(px.y1)) + 1);
        const Rgb colour{item.color.r * 255, item.color.g * 255, item.color.b * 255};
        const float alpha = std::clamp(item.color.a, 0.0f, 1.0f);
        std::vector<std::pair<float, Rgb>> seen;
        int inkPixels = 0, covered = 0;
        for (int y = ya; y < yb; ++y)
            for (int x = xa; x < xb; ++x) {
                // The letter's share of the pixel, from green alone: with a background of 55, a
                // value of 155 gives 100 / 200 = 0.5, which just counts. The floor of 1 avoids
                // dividing by zero on a white background.
                const float c = (alone.at(x, y).g - back.g) / std::max(1.0f, 255 - back.g);
                if (c < kInk) continue;
                ++inkPixels;
                // `meant` is the colour the pixel would have with nothing over the text. If 100 is
                // meant, 130 is within the tolerance, while 150 means something was drawn over the
                // letter.
                const Rgb bg = behind.at(x, y), now = shown.at(x, y), meant = blend(bg, colour, alpha * c);
                if (std::max({std::fabs(now.r - meant.r), std::fabs(now.g - meant.g), std::fabs(now.b - meant.b)}) >
                    kSeenTolerance) {
                    ++covered;
                    continue;
                }
                // The contrast takes the text's full opacity without the share c, so half-covered
                // edge pixels do not make a text look fainter than it is.
                seen.push_back({contrastRatio(blend(bg, colour, alpha), bg), bg});
            }
        // Of 200 letter pixels, up to 20 covered pass, 21 to 169 are reported as clipped, and from
        // 170 on the text is taken as not shown and skipped. The zero test must stay, since 0
        // covered of 0 would otherwise go on.
        if (inkPixels == 0 || covered >= kHiddenShare * inkPixels) continue;  // not on the screen
        if (covered > kCoveredShare * inkPixels) {
            // Name what lies over it: the later item that overlaps its letters most.
            const eng::GameObject* over = nullptr;
            float most = 0;
            for (size_t j = i + 1; j < list.items.size(); ++j) {
                const DrawItem& above = list.items[j];
                if (!above.source || isUnder(above.source, o)) continue;
                // Overlap is judged by boxes, not pixels, so this names the likeliest cover. With
                // no candidate the message falls back to general words.
                float a = bounds(above.matrix, 0, 0, above.size.x, above.size.y).meet(ink).area();
                if (a > most) most = a, over = above.source;
            }
            report(o, "clipped", std::to_string(100 * covered / inkPixels) + "% of its letters are hidden under " +
                                     (over ? over->path() : std::string("what is drawn over it")));
        }
        if (seen.empty()) continue;
        std::sort(seen.begin(), seen.end(), [](auto& a, auto& b) { return a.first < b.first; });
        // With 200 pixels this is index 20, so the 20 weakest are passed over and stray pixels do
        // not decide. With fewer than ten it is the weakest itself.
        const auto& low = seen[seen.size() / 10];  // nine letter pixels in ten stand out at least this much
        const float need = neededContrast(item.fontSize, item.bold);
        if (low.first < need)
            report(o, "contrast", ratio(low.first) + " (" + blend(low.second, colour, alpha).hex() + " on " +
                                      low.second.hex() + "), needs " + ratio(need));
    }

    const eng::HitTest hits(w);
    for (const auto& target : app::listTargets(w)) {
        const std::string path = target["path"].get<std::string>();
        const auto& r = target["touch"];
        const float x = r[0], y = r[1], tw = r[2], th = r[3];
        const eng::GameObject* o = w.findByPath(path);
        if (!o) continue;
        // Does what report() does, but names the target by the path it was listed under.
        auto at = [&](const std::string& rule, const std::string& detail) {
            if (!allowances.allows(o, rule)) found.push_back({screen, lang, path, rule, detail});
        };
        // How far a finger reaches it, across and down through the point a tap reaches, with what
        // lies over it and the canvas edge taken away.
        const std::string how = app::pressKind(o, target["kind"].get<std::string>());
        const eng::Vec2 p{target["point"][0].get<float>(), target["point"][1].get<float>()};
        // Steps outwards from the tap point both ways and stops at the first point that does not
        // reach the control, so a part beyond a gap does not count. It tries one step past each
        // edge, then caps the sum: with 45 on either side and nine hits each way, 5 + 45 + 45 = 95
        // becomes 90.
        auto run = [&](eng::Vec2 step, float from, float to) {
            float reach = kTapStep;  // the point itself
            for (int dir : {-1, 1})
                for (float d = kTapStep; d <= (dir < 0 ? from : to) + kTapStep; d += kTapStep) {
                    if (!app::reachesAt(hits, o, how, {p.x + dir * d * step.x, p.y + dir * d * step.y})) break;
                    reach += kTapStep;
                }
            return std::min(reach, from + to);
        };
        const float across = run({1, 0}, p.x - x, x + tw - p.x), down = run({0, 1}, p.y - y, y + th - p.y);
        // One sampling step is forgiven, since the reach is known no finer than that: 85 passes
        // and 80 is reported.
        if (across < kMinTarget - kTapStep || down < kMinTarget - kTapStep)
            at("size", "a " + target["kind"].get<std::string>() + " drawn " + num(o->worldBounds().w) + " x " +
                           num(o->worldBounds().h) + " takes taps over " + num(across) + " x " + num(down) +
                           ", under " + num(kMinTarget) + " x " + num(kMinTarget));
        // This tests the whole touch rectangle, not the sampled reach, which already stops at the
        // canvas edge.
        if (!inside({x, y, x + tw, y + th}, canvas))
            at("canvas", "a " + target["kind"].get<std::string>() + " at " + Box{x, y, x + tw, y + th}.text() +
                             " reaches past the canvas (" + num(canvas.x1) + " x " + num(canvas.y1) + ")");
    }
    return found;
}

}  // namespace layout
