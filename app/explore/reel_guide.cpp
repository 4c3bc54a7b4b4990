#include "app/explore/reel_guide.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/world.h"
#include "engine/ui/widgets.h"

namespace app {

namespace {

constexpr const char* kPrefix = "stop on ";
constexpr float kSample = 4;  // canvas units between two points looked at down a column
// Frames from the last look until a tap's press is handled: the tap holds the finger down one frame.
constexpr int kTapFrames = 1;

const eng::Image* pictureOf(const eng::GameObject* o) {
    auto* im = o->getComponent<eng::Image>();
    return im && im->enabled && !im->sprite.empty() && o->activeInHierarchy() ? im : nullptr;
}

bool opaque(const eng::GameObject* o) {
    auto* im = o->getComponent<eng::Image>();
    return im && im->enabled && im->color.a * eng::groupAlpha(o) > 0.5f && (!im->sprite.empty() || im->shape != "none");
}

eng::Vec2 centreOf(const eng::GameObject* o) {
    eng::Vec2 s = o->size();
    return o->worldMatrix().apply({s.x / 2, s.y / 2});
}

// Columns that could be reels: objects with three or more pictures stacked one above another.
std::vector<const eng::GameObject*> columns(eng::World& w) {
    std::vector<const eng::GameObject*> out;
    w.walk([&](eng::GameObject* o) {
        std::vector<float> xs;
        for (const eng::GameObject* c : o->children())
            if (pictureOf(c)) xs.push_back(centreOf(c).x);
        if (xs.size() >= 3 && std::all_of(xs.begin(), xs.end(), [&](float x) { return std::fabs(x - xs[0]) < 1; }))
            out.push_back(o);
        return true;
    }, false);
    return out;
}

std::map<std::string, float> heights(const eng::GameObject* column) {
    std::map<std::string, float> out;
    for (const eng::GameObject* c : column->children())
        if (pictureOf(c)) out[c->path()] = centreOf(c).y;
    return out;
}

// How far the column's pictures ran down between two looks; 0 when they did not move together.
float runDown(const std::map<std::string, float>& before, const std::map<std::string, float>& after) {
    std::vector<float> moves;
    for (auto& [path, y] : after)
        if (auto it = before.find(path); it != before.end()) moves.push_back(y - it->second);
    if (moves.size() < 3) return 0;
    std::sort(moves.begin(), moves.end());
    float dy = moves[moves.size() / 2];  // the one that wrapped round to the top is the odd one out
    size_t together = std::count_if(moves.begin(), moves.end(), [&](float m) { return std::fabs(m - dy) < 0.5f; });
    return dy > 0.5f && together + 1 >= moves.size() ? dy : 0;
}

}  // namespace

std::optional<StopOn> splitStopOn(const std::string& action) {
    if (action.rfind(kPrefix, 0) != 0) return std::nullopt;
    size_t colon = action.find(": ");
    if (colon == std::string::npos) return std::nullopt;
    size_t from = std::char_traits<char>::length(kPrefix);
    return StopOn{action.substr(from, colon - from), action.substr(colon + 2)};
}

// The window of the column is the part of it that nothing drawn after its pictures covers, looked
// at down its middle.
std::optional<ReelLook> lookAtReel(eng::World& w, const std::string& column) {
    const eng::GameObject* col = w.findByPath(column);
    if (!col || !col->activeInHierarchy()) return std::nullopt;
    eng::Affine m = col->worldMatrix();
    eng::Vec2 size = col->size();
    eng::Vec2 top = m.apply({size.x / 2, 0}), foot = m.apply({size.x / 2, size.y});
    ReelLook look;
    look.left = m.apply({0, 0}).x;
    look.right = m.apply({size.x, 0}).x;
    std::vector<eng::Vec2> points;
    for (float y = top.y; y <= foot.y; y += kSample) points.push_back({top.x, y});
    bool seen = false;  // the walk, in drawing order, has passed the column: what follows is drawn over it
    w.walk([&](eng::GameObject* o) {
        if (o == col) seen = true;
        if (!seen) return true;
        for (const eng::GameObject* p = o; p; p = p->parent())
            if (p == col) return true;
        if (opaque(o))
            points.erase(std::remove_if(points.begin(), points.end(), [&](eng::Vec2 p) { return o->containsWorldPoint(p); }),
                         points.end());
        return true;
    }, false);
    if (points.empty()) return std::nullopt;
    float from = points.front().y, to = points.back().y;
    look.centre = (from + to) / 2;
    look.bottom = to;
    for (const eng::GameObject* c : col->children())
        if (const eng::Image* im = pictureOf(c)) {
            float y = centreOf(c).y;
            look.pictures.push_back({c->path(), im->sprite, y, y >= from && y <= to});
        }
    std::sort(look.pictures.begin(), look.pictures.end(), [](auto& a, auto& b) { return a.y < b.y; });
    for (size_t i = 1; i < look.pictures.size(); ++i) {
        float d = look.pictures[i].y - look.pictures[i - 1].y;
        if (d > 0.5f && (look.step == 0 || d < look.step)) look.step = d;
    }
    return look;
}

bool ReelGuide::look(eng::World& w, const std::function<void()>& oneFrame, uint64_t hash,
                     const std::vector<std::string>& commands) {
    std::vector<const eng::GameObject*> cols = columns(w);
    if (cols.empty()) return false;
    std::vector<std::map<std::string, float>> before;
    for (auto* c : cols) before.push_back(heights(c));
    oneFrame();
    bool added = false;
    for (size_t i = 0; i < cols.size(); ++i) {
        if (runDown(before[i], heights(cols[i])) == 0) continue;
        std::string column = cols[i]->path();
        auto reel = lookAtReel(w, column);
        if (!reel || reel->step == 0) continue;
        // Its stop button: the nearest button below its window, across from it.
        std::string stop;
        float nearest = 0;
        for (auto& c : commands) {
            if (c.rfind("tap ", 0) != 0) continue;
            const eng::GameObject* b = w.findByPath(c.substr(4));
            if (!b) continue;
            eng::Vec2 at = centreOf(b);
            if (at.x < reel->left || at.x > reel->right || at.y <= reel->bottom) continue;
            if (stop.empty() || at.y - reel->bottom < nearest) {
                stop = c;
                nearest = at.y - reel->bottom;
            }
        }
        if (stop.empty()) continue;
        columns_[stop] = column;
        spinningAt_[hash].insert(stop);
        for (auto& p : reel->pictures)
            if (p.shown) added = symbols_.insert(p.sprite).second || added;
    }
    return added;
}

std::vector<std::string> ReelGuide::expand(const std::string& action, uint64_t hash) const {
    auto spinning = spinningAt_.find(hash);
    if (spinning == spinningAt_.end() || !spinning->second.count(action)) return {action};
    std::vector<std::string> out;
    for (auto& s : symbols_) out.push_back(kPrefix + s + ": " + action);
    return out;
}

StepOutput ReelGuide::stop(eng::World& w, const StopOn& s, const std::function<StepOutput(const std::string&)>& act) const {
    StepOutput all;
    auto column = columns_.find(s.command);
    auto first = column == columns_.end() ? std::nullopt : lookAtReel(w, column->second);
    if (first) all.add(act("frames 0"));  // one frame, to see how fast it turns
    auto now = first && all.outcomes.empty() ? lookAtReel(w, column->second) : std::nullopt;
    float dy = 0;
    if (now && now->pictures.size() == first->pictures.size()) {
        std::map<std::string, float> a, b;
        for (auto& p : first->pictures) a[p.path] = p.y;
        for (auto& p : now->pictures) b[p.path] = p.y;
        dy = runDown(a, b);  // 0: not turning, and the press stops nothing
    }
    for (int looks = 0; dy > 0 && now && looks < kMaxWaits && all.outcomes.empty(); ++looks) {
        // Where each picture will be when the press is handled; the reel then glides on to the next
        // whole step, so the picture less than a step above the centre line lands on it.
        const ReelLook::Picture* lands = nullptr;
        const ReelLook::Picture* coming = nullptr;
        for (auto& p : now->pictures) {
            float y = p.y + kTapFrames * dy;
            if (y > now->centre - now->step && y <= now->centre) lands = &p;
            else if (p.shown && p.sprite == s.symbol && y <= now->centre - now->step && (!coming || p.y > coming->y))
                coming = &p;
        }
        if (lands && lands->sprite == s.symbol) break;
        // Wait until the symbol coming down stands mid-way into the landing step, or one step for it to show.
        float toGo = coming ? now->centre - now->step / 2 - coming->y : now->step;
        int frames = std::max(1, static_cast<int>(std::lround(toGo / dy)) - kTapFrames);
        all.add(act("frames " + std::to_string(frames - 1)));  // its settle runs one frame more
        now = lookAtReel(w, column->second);
    }
    if (all.outcomes.empty()) all.add(act(s.command));
    return all;
}

}  // namespace app
