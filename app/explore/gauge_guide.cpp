/*
 * Turns partly filled pictures and rows of bars into ready-made gauge turns. look has to run for a
 * state before the other steps can use it: it stores the fills under the state's hash and collects
 * bar heights by place and symbol. learnPress compares the stored fills of two states to tie a
 * press command to one picture, one symbol and a step count. levelsOf joins that symbol to the
 * collected heights, and expand turns the resulting levels into repeated presses. Gauges and
 * heights are kept apart, so either may be found first.
 */
#include "app/explore/gauge_guide.h"

#include <algorithm>
#include <cmath>

#include "app/explore/dial_guide.h"
#include "engine/scene/world.h"
#include "engine/ui/sprite_table.h"
#include "engine/ui/widgets.h"

namespace app {

namespace {

// The kinds a symbol is drawn in.
bool symbolKind(const std::string& k) { return k == "ellipse" || k == "triangle" || k == "rect"; }

// The product of the picture's own alpha and its group's must be above one half, and the middle of
// the object must lie on the canvas, so a picture hanging partly over the edge still counts.
bool shown(const eng::GameObject* o, const eng::Image* im) {
    if (!im || !im->enabled || im->color.a * eng::groupAlpha(o) <= 0.5f || !o->activeInHierarchy()) return false;
    eng::Vec2 s = o->size();
    eng::Vec2 c = o->worldMatrix().apply({s.x / 2, s.y / 2});
    return c.x >= 0 && c.y >= 0 && c.x <= eng::World::kCanvasW && c.y <= eng::World::kCanvasH;
}

// A known gauge is recorded even when full. Other full pictures are left out, which learnPress
// reads as 1, while expand cannot work out a turn without an entry.
ShownFills fillsNow(eng::World& w, const std::set<std::string>& gauges) {
    ShownFills out;
    w.walk([&](eng::GameObject* o) {
        auto* im = o->getComponent<eng::Image>();
        if (im && (im->fillAmount < 1 || gauges.count(o->path()))) out[o->path()] = im->fillAmount;
        return true;
    }, false);
    return out;
}

struct Bar {
    std::string symbol;
    float height = 0;  // share of the picture's height
};

// The bars a picture stands over its symbols: for each small, roughly square shape of a symbol kind,
// the tallest rectangle right above it that spans its middle. Kept only when the bars stand on one
// line over symbols of two kinds or more, as a row of marked bars does.
std::vector<Bar> barsOf(const eng::Sprite& sp, eng::Vec2 size) {
    constexpr float kGap = 0.1f, kLine = 0.02f;
    std::vector<Bar> bars;
    std::vector<float> feet;
    std::set<std::string> kinds;
    for (auto& mark : sp.shapes) {
        if (!symbolKind(mark.kind) || mark.box.w <= 0 || mark.box.h <= 0) continue;
        // Shape boxes are shares of the picture, so the aspect needs the real size: a box 0.1 wide
        // and 0.2 high on a 400 by 200 picture is 40 by 40, an aspect of 1.
        float aspect = mark.box.w * size.x / (mark.box.h * size.y);
        if (aspect < 0.6f || aspect > 1.6f || mark.box.w > 0.3f) continue;
        float mid = mark.box.x + mark.box.w / 2;
        const eng::SpriteShape* best = nullptr;
        for (auto& bar : sp.shapes) {
            if (&bar == &mark || (bar.kind != "rect" && bar.kind != "round")) continue;
            // y grows downwards, so the foot is the bar's lower edge. It may reach at most 0.005
            // into the mark and stand at most kGap above it.
            float foot = bar.box.y + bar.box.h;
            if (mid < bar.box.x || mid > bar.box.x + bar.box.w || foot > mark.box.y + 0.005f || mark.box.y - foot > kGap)
                continue;
            if (!best || bar.box.h > best->box.h) best = &bar;
        }
        // A bar must be taller than its mark; otherwise the mark adds nothing to the row.
        if (!best || best->box.h <= mark.box.h) continue;
        bars.push_back({mark.kind, best->box.h});
        feet.push_back(best->box.y + best->box.h);
        kinds.insert(mark.kind);
    }
    if (kinds.size() < 2) return {};
    // One foot off the line of the first drops the whole picture, not just that bar. Two kinds
    // need two bars, so feet[0] exists here.
    for (float f : feet)
        if (std::fabs(f - feet[0]) > kLine) return {};
    return bars;
}

// The button's own symbol: the first picture of a symbol kind drawn on it.
std::string symbolOn(const eng::GameObject* button) {
    // Breadth first, so a shape nearer the button wins over a deeper one. The list grows during
    // the loop, hence the index; entry 0 is the button itself, whose own shape is not its symbol.
    std::vector<const eng::GameObject*> todo{button};
    for (size_t i = 0; i < todo.size(); ++i) {
        auto* im = todo[i]->getComponent<eng::Image>();
        if (i > 0 && im && im->sprite.empty() && symbolKind(im->shape)) return im->shape;
        for (auto* c : todo[i]->children()) todo.push_back(c);
    }
    return "";
}

}  // namespace

// Looking at a state again replaces its fills, which also adds gauges learned since the last look.
// Heights only accumulate.
bool GaugeGuide::look(eng::World& w, uint64_t hash) {
    std::set<std::string> known;
    for (auto& [press, g] : gauges_) known.insert(g.picture);
    fills_[hash] = fillsNow(w, known);
    bool added = false;
    w.walk([&](eng::GameObject* o) {
        auto* im = o->getComponent<eng::Image>();
        if (!im || im->sprite.empty() || !shown(o, im)) return true;
        const eng::Sprite* sp = w.sprites().find(im->sprite);
        if (!sp) return true;
        eng::Vec2 size = o->size();
        eng::Vec2 at = o->worldMatrix().apply({0, 0});
        // A key reads like "120,80,200x100 ellipse". The sprite's name is left out on purpose, so
        // that different pictures shown in turn at one place are measured against each other.
        std::string place = std::to_string(std::lround(at.x)) + "," + std::to_string(std::lround(at.y)) + "," +
                            std::to_string(std::lround(size.x)) + "x" + std::to_string(std::lround(size.y)) + " ";
        for (auto& b : barsOf(*sp, size)) {
            float& tallest = tallest_[place + b.symbol];
            tallest = std::max(tallest, b.height);
            // The insert stands before the || so that it still runs once added is true; swapped,
            // later heights would be lost.
            added = heights_[place + b.symbol].insert(b.height).second || added;
        }
        return true;
    }, false);
    return added;
}

// Needs both states to have gone through look, and takes only a single "tap PATH" command; a
// repeated turn would give a wrong step size.
bool GaugeGuide::learnPress(eng::World& w, const std::string& action, uint64_t before, uint64_t after) {
    if (gauges_.count(action) || action.rfind("tap ", 0) != 0) return false;
    auto was = fills_.find(before), now = fills_.find(after);
    if (was == fills_.end() || now == fills_.end()) return false;
    std::string picture;
    float rise = 0;
    auto fillIn = [](const ShownFills& f, const std::string& p) {
        auto it = f.find(p);
        return it == f.end() ? 1.0f : it->second;
    };
    // Paths from both states are needed: a picture that has just become full, or just stopped
    // being full, may be in only one of the maps.
    std::set<std::string> paths;
    for (auto& [p, v] : was->second) paths.insert(p);
    for (auto& [p, v] : now->second) paths.insert(p);
    for (auto& p : paths) {
        float d = fillIn(now->second, p) - fillIn(was->second, p);
        if (std::fabs(d) < 1e-4f) continue;
        if (!picture.empty()) return false;  // more than one picture moved
        picture = p;
        rise = d;
    }
    // A press that takes a full gauge back to empty lowers the fill and teaches nothing; the gauge
    // is learned from a press that raises it.
    if (picture.empty() || rise <= 0) return false;
    // The rise must divide a full gauge evenly: 0.25 gives 4 steps and 4 x 0.25 = 1, while 0.3
    // rounds to 3 steps, reaches only 0.9 and is refused below.
    int steps = static_cast<int>(std::lround(1 / rise));
    const eng::GameObject* button = w.findByPath(action.substr(4));
    std::string symbol = button ? symbolOn(button) : "";
    if (steps < 1 || steps > 20 || std::fabs(rise * steps - 1) > 0.01f || symbol.empty()) return false;
    gauges_[action] = {picture, symbol, steps};
    return true;
}

// Worked out afresh on each call, because a taller bar seen later changes the levels that earlier
// heights stand for.
std::set<int> GaugeGuide::levelsOf(const std::string& action) const {
    std::set<int> out;
    auto g = gauges_.find(action);
    if (g == gauges_.end()) return out;
    for (auto& [key, heights] : heights_) {
        // Compares the key's tail with a space and the symbol, so the whole symbol name has to
        // match. The length test comes first to keep the subtraction from wrapping below zero.
        if (key.size() < g->second.symbol.size() + 1 ||
            key.compare(key.size() - g->second.symbol.size() - 1, std::string::npos, " " + g->second.symbol) != 0)
            continue;
        // The tallest bar at a place is what the others are measured against; those that fell short are clues.
        float tallest = tallest_.at(key);
        // With 4 steps and a tallest bar of 0.4, a bar of 0.1 gives 4 x 0.1 / 0.4 = level 1.
        for (float h : heights)
            if (h < tallest - 1e-4f) out.insert(static_cast<int>(std::lround(g->second.steps * h / tallest)));
    }
    return out;
}

// Gauges that carry the same symbol share one entry, their levels merged.
std::map<std::string, std::set<int>> GaugeGuide::levelsBySymbol() const {
    std::map<std::string, std::set<int>> out;
    for (auto& [press, g] : gauges_)
        for (int l : levelsOf(press)) out[g.symbol].insert(l);
    return out;
}

// A gauge whose current fill is unknown is offered as a plain press. An empty list means there is
// nothing to do: no level has been read, or the gauge already stands at the only one.
std::vector<std::string> GaugeGuide::expand(const std::string& action, uint64_t hash) const {
    auto g = gauges_.find(action);
    auto fills = fills_.find(hash);
    if (g == gauges_.end()) return {action};
    std::set<int> levels = levelsOf(action);
    if (levels.empty()) return {};  // nothing read for it yet: it waits for a clue
    if (fills == fills_.end()) return {action};
    auto fill = fills->second.find(g->second.picture);
    if (fill == fills->second.end()) return {action};
    int steps = g->second.steps, now = static_cast<int>(std::lround(fill->second * steps));
    std::vector<std::string> out;
    // Presses only go up and wrap after full, so there are steps + 1 positions. With 4 steps,
    // going from 3 to 1 is (-2 % 5 + 5) % 5 = 3 presses, through 4 and 0. The added steps + 1 is
    // needed because % keeps the minus sign.
    for (int want : levels)
        if (want != now) out.push_back(repeated(((want - now) % (steps + 1) + steps + 1) % (steps + 1), action));
    return out;
}

}  // namespace app
