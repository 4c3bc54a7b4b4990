/*
 * Reads the texts and numbers a player could make out on the canvas, and learns from them which
 * taps turn a wheel and which digits are worth turning it to. shownTexts walks the world and
 * numbersOf narrows its result to whole numbers; such maps, keyed by object path, feed DialGuide.
 * A press has to be learnt through learnPress before markDial and expand treat it as a dial. Clue
 * digits remember the texts they came from, so a text later found to be a dial's display can be
 * withdrawn.
 */
#include "app/explore/dial_guide.h"

#include <algorithm>
#include <cctype>

#include "engine/scene/world.h"
#include "engine/ui/widgets.h"

namespace app {

namespace {

// Accepts one to four digits after trimming, so "0042" gives 42 while "-3" and "1.5" are refused.
// The length cap also keeps stoi in range. On false, `out` is left as it was.
bool wholeNumber(const std::string& raw, int& out) {
    size_t a = raw.find_first_not_of(" \t\n"), b = raw.find_last_not_of(" \t\n");
    if (a == std::string::npos) return false;
    std::string s = raw.substr(a, b - a + 1);
    if (s.size() > 4) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    out = std::stoi(s);
    return true;
}

bool onScreen(eng::Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= eng::World::kCanvasW && p.y <= eng::World::kCanvasH; }

// Dropping the alpha lets a half-faded red and a full red compare equal as keys.
std::string opaque(eng::Color c) {
    c.a = 1;
    return c.hex();
}

// An image at alpha 0.8 in a group at 0.6 comes to 0.48 and so covers nothing.
bool drawsOver(const eng::GameObject* o) {
    auto* im = o->getComponent<eng::Image>();
    return im && im->enabled && im->color.a * eng::groupAlpha(o) > 0.5f && (!im->sprite.empty() || im->shape != "none");
}

}  // namespace

// A text counts as read when a third of it or more shows: of nine points over it, three are on
// the screen and not under a picture drawn after it.
ShownTexts shownTexts(eng::World& w) {
    constexpr int kGrid = 3, kNeeded = 3;
    struct Seen {
        const eng::GameObject* o;
        std::string text;
        float x;
        std::string colour;
        std::vector<eng::Vec2> points;  // not yet covered
    };
    std::vector<Seen> seen;
    // A single pass relies on the walk visiting objects in drawing order: a picture strikes points
    // only from texts met before it. An object's own text is added after its own picture was
    // handled, so that picture does not cover it.
    w.walk([&](eng::GameObject* o) {
        if (drawsOver(o))
            for (auto& s : seen) {
                if (s.o == o) continue;
                auto& pts = s.points;
                pts.erase(std::remove_if(pts.begin(), pts.end(), [&](eng::Vec2 p) { return o->containsWorldPoint(p); }),
                          pts.end());
            }
        if (auto* t = o->getComponent<eng::Text>()) {
            size_t a = t->text.find_first_not_of(" \t\n"), b = t->text.find_last_not_of(" \t\n");
            if (t->enabled && t->color.a * eng::groupAlpha(o) > 0.5f && a != std::string::npos) {
                eng::Affine m = o->worldMatrix();
                eng::Vec2 size = o->size();
                Seen s{o, t->text.substr(a, b - a + 1), m.apply({size.x / 2, size.y / 2}).x, opaque(t->color), {}};
                // The points are cell centres: a text 90 wide is sampled at 15, 45 and 75 before
                // the world matrix is applied.
                for (int j = 0; j < kGrid; ++j)
                    for (int i = 0; i < kGrid; ++i) {
                        eng::Vec2 p = m.apply({size.x * (i + 0.5f) / kGrid, size.y * (j + 0.5f) / kGrid});
                        if (onScreen(p)) s.points.push_back(p);
                    }
                seen.push_back(std::move(s));
            }
        }
        return true;
    }, false);
    ShownTexts out;
    for (auto& s : seen)
        if (static_cast<int>(s.points.size()) >= kNeeded) out[s.o->path()] = {s.text, s.x, s.colour};
    return out;
}

ShownNumbers numbersOf(const ShownTexts& texts) {
    ShownNumbers out;
    for (auto& [path, r] : texts) {
        int v;
        if (wholeNumber(r.text, v)) out[path] = v;
    }
    return out;
}

ShownNumbers shownNumbers(eng::World& w) { return numbersOf(shownTexts(w)); }

// Goes down the tree with its own stack and tests neither enabled nor alpha, which is how hidden
// numbers get in. The root's own text counts too; an unknown root gives an empty map.
ShownNumbers numbersBelow(eng::World& w, const std::string& root) {
    ShownNumbers out;
    eng::GameObject* top = w.findByPath(root);
    std::vector<eng::GameObject*> todo;
    if (top) todo.push_back(top);
    while (!todo.empty()) {
        eng::GameObject* o = todo.back();
        todo.pop_back();
        int v;
        if (auto* t = o->getComponent<eng::Text>(); t && wholeNumber(t->text, v)) out[o->path()] = v;
        for (eng::GameObject* c : o->children()) todo.push_back(c);
    }
    return out;
}

std::set<std::string> markColours(eng::World& w, const std::string& path) {
    std::set<std::string> out;
    eng::GameObject* button = w.findByPath(path);
    if (!button) return out;
    w.walk([&](eng::GameObject* o) {
        bool below = false;
        // Climbs from the object towards the root until it meets the button; starting at the
        // parent leaves out the button's own picture.
        for (const eng::GameObject* p = o->parent(); p && !below; p = p->parent()) below = p == button;
        if (below && drawsOver(o)) out.insert(opaque(o->getComponent<eng::Image>()->color));
        return true;
    }, false);
    return out;
}

// "3* tap A" gives {3, "tap A"}. Anything but digits before the first "* " means the star belongs
// to the command, which is returned whole with a count of 1.
Repeat splitRepeat(const std::string& action) {
    size_t star = action.find("* ");
    if (star == std::string::npos || star == 0) return {1, action};
    for (size_t i = 0; i < star; ++i)
        if (!std::isdigit(static_cast<unsigned char>(action[i]))) return {1, action};
    return {std::stoi(action.substr(0, star)), action.substr(star + 2)};
}

std::string repeated(int times, const std::string& command) {
    return times == 1 ? command : std::to_string(times) + "* " + command;
}

// Compares only texts readable both before and after the press. Exactly one of them may have
// changed, and it must be a single digit on both sides, or nothing is learnt.
bool DialGuide::learnPress(const std::string& action, const ShownNumbers& before, const ShownNumbers& after) {
    if (dials_.count(action) || action.rfind("tap ", 0) != 0) return false;
    std::string display;
    int step = 0;
    for (auto& [path, was] : before) {
        auto it = after.find(path);
        if (it == after.end() || it->second == was) continue;
        if (!display.empty() || was > 9 || it->second > 9) return false;  // more than one number moved
        display = path;
        // The second + 10 keeps the remainder from being negative: 9 to 0 gives step 1, and 0 to 9
        // gives step 9, a wheel that turns backwards.
        step = ((it->second - was) % 10 + 10) % 10;
    }
    if (display.empty() || step == 0) return false;
    dials_[action] = {display, step};
    displays_.insert(display);
    // What that display showed before it was known to be a dial is no clue.
    for (auto& [digit, paths] : clueSources_)
        if (paths.erase(display) && paths.empty()) clues_.erase(digit);
    return true;
}

bool DialGuide::learnClues(const ShownNumbers& shown) {
    bool added = false;
    for (auto& [path, value] : shown) {
        if (displays_.count(path)) continue;
        // A number is split into its digits, so 472 offers 4, 7 and 2.
        for (char c : std::to_string(value)) {
            clueSources_[c - '0'].insert(path);
            // The insert stands before the || so that it still runs once `added` is true.
            added = clues_.insert(c - '0').second || added;
        }
    }
    return added;
}

void DialGuide::learnColours(const ShownTexts& texts) {
    for (auto& [path, r] : texts) colours_[path] = r.colour;
}

// Does nothing for an action that is not yet a dial, so the marks have to come after learnPress.
void DialGuide::markDial(const std::string& action, std::set<std::string> colours) {
    if (auto it = dials_.find(action); it != dials_.end()) it->second.marks = std::move(colours);
}

// The clue digits for one dial: those written in a colour of its marks, and those whose colour
// marks no dial at all.
std::set<int> DialGuide::cluesFor(const Dial& d) const {
    std::set<int> out;
    for (auto& [digit, paths] : clueSources_)
        for (auto& path : paths) {
            auto c = colours_.find(path);
            bool keyed = false, mine = false;
            if (c != colours_.end())
                for (auto& [press, other] : dials_)
                    if (other.marks.count(c->second)) {
                        keyed = true;
                        // Compares addresses, so `d` must be the entry inside dials_ and not a
                        // copy. A red 7 with a red mark on dial A alone goes to A only; a 7 whose
                        // colour is unknown goes to every dial.
                        mine = mine || &other == &d;
                    }
            if (!keyed || mine) out.insert(digit);
        }
    return out;
}

void DialGuide::learnStageNumbers(const ShownNumbers& all) {
    for (auto& [path, value] : all) stageNumbers_.insert(path);
}

// True only while no clue digit is known and some number of the stage is not a dial's display.
bool DialGuide::waitsForClue() const {
    if (!clues_.empty()) return false;
    for (auto& path : stageNumbers_)
        if (!displays_.count(path)) return true;
    return false;
}

std::vector<std::string> DialGuide::expand(const std::string& action, const ShownNumbers& shown) const {
    auto dial = dials_.find(action);
    if (dial == dials_.end()) return {action};
    if (clues_.empty()) return waitsForClue() ? std::vector<std::string>{} : std::vector<std::string>{action};
    auto now = shown.find(dial->second.display);
    if (now == shown.end()) return {action};
    std::vector<std::string> out;
    for (int want : cluesFor(dial->second)) {
        if (want == now->second) continue;
        // Finds the fewest presses: at 3 with step 1, digit 7 takes four, written "4* ...". Nine
        // tries are enough because the wheel is back where it began after ten. With step 2 no
        // count leads from 3 to 6, so that digit is passed over.
        for (int times = 1; times < 10; ++times)
            if ((now->second + times * dial->second.step) % 10 == want) {
                out.push_back(repeated(times, action));
                break;
            }
    }
    return out;
}

}  // namespace app
