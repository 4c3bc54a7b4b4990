// Engine costs on a synthetic 5,000-object scene: parse and compile, instantiate and destroy from
// the cache paired with the same objects built by hand (the floor; ratio per pair, target at most
// 1.5), one frame, and hit testing a tap.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "bench/paired.h"

namespace {

// Counts the canvas, rooms, doors and shelves too, not just the items.
constexpr int kObjects = 5000;
constexpr int kRooms = 50;
constexpr int kShelvesPerRoom = 4;
constexpr double kFrameSeconds = 1.0 / 60;

// One object of the synthetic scene, in pre-order: what the JSON says and what the floor builds.
struct Plan {
    enum Kind { Canvas, Room, Door, Shelf, Item } kind;
    std::string name;
    // A parent's index is smaller than its child's, which buildByHand relies on to find the parent
    // already made.
    int parent;            // index in the plan, -1 for the root
    eng::Vec2 pos, size;
    std::string color;
    std::string label;     // items: a Text
    int door = -1;         // items with a button: the door their tap clicks
};

std::vector<Plan> makePlan() {
    std::vector<Plan> plan;
    plan.push_back({Plan::Canvas, "Canvas", -1, {0, 0}, {0, 0}, "", "", -1});
    // The canvas plus 50 rooms of one room object, one door and four shelves: 1 + 50 * 6 = 301,
    // which leaves 4699 items.
    const int fixed = 1 + kRooms * (2 + kShelvesPerRoom);
    const int items = kObjects - fixed;
    int item = 0;
    for (int r = 0; r < kRooms; ++r) {
        int room = static_cast<int>(plan.size());
        // Rooms stand side by side, 1080 apart: room0 at x 0, room1 at 1080.
        plan.push_back({Plan::Room, "room" + std::to_string(r), 0, {1080.f * r, 0}, {0, 0}, "#202830", "", -1});
        int door = static_cast<int>(plan.size());
        // The door is planned before the shelves, so its index is known when the items that click
        // it are made.
        plan.push_back({Plan::Door, "door", room, {900, 1700}, {200, 300}, "#804020", "", -1});
        for (int s = 0; s < kShelvesPerRoom; ++s) {
            int shelf = static_cast<int>(plan.size());
            plan.push_back({Plan::Shelf, "shelf" + std::to_string(s), room, {540, 300.f + 400 * s}, {1000, 300},
                            "#a08060", "", -1});
            // Items are spread evenly over every shelf of every room.
            int shelfIndex = r * kShelvesPerRoom + s;
            // 4699 items over 200 shelves give 23 each with 99 left over, so the first 99 shelves
            // hold 24.
            int count = items / (kRooms * kShelvesPerRoom) + (shelfIndex < items % (kRooms * kShelvesPerRoom) ? 1 : 0);
            for (int i = 0; i < count; ++i, ++item) {
                // x runs from 30 to 950 in steps of 40; at 36 wide and at most 24 per shelf, no
                // two items overlap.
                Plan p{Plan::Item, "item" + std::to_string(i), shelf, {30.f + 40 * (i % 24), 150},
                       {36, 36},  "#c04040", "Item " + std::to_string(item), -1};
                // Every second item gets a button, which makes 12 on a shelf of 23 or 24.
                if (i % 2 == 0) p.door = door;
                plan.push_back(p);
            }
        }
    }
    return plan;
}

const std::vector<Plan>& plan() {
    // Built on the first call and shared afterwards, so the JSON and the hand-built objects come
    // from the same plan.
    static const std::vector<Plan> p = makePlan();
    return p;
}

std::string pathOf(int index) {
    std::string path = plan()[index].name;
    // Climbs to the root and puts each name in front, giving for example "Canvas/room0/door".
    for (int p = plan()[index].parent; p >= 0; p = plan()[p].parent) path = plan()[p].name + "/" + path;
    return path;
}

// to_string writes six decimals, so {540, 300} becomes [540.000000, 300.000000].
std::string vec(eng::Vec2 v) { return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + "]"; }

// The scene file of the plan.
std::string sceneText() {
    const auto& ps = plan();
    std::vector<std::vector<int>> children(ps.size());
    // Turns the parent links into child lists. The root is skipped because its parent is -1, and
    // siblings keep their plan order.
    for (size_t i = 1; i < ps.size(); ++i) children[ps[i].parent].push_back(static_cast<int>(i));
    std::string out = "{\"scene\": \"bench\", \"objects\": [\n";
    // A lambda can't name itself, so it receives itself as the first argument in order to recurse.
    auto write = [&](auto& self, int i) -> void {
        const Plan& p = ps[i];
        out += "{\"name\": \"" + p.name + "\"";
        if (p.kind == Plan::Canvas) out += ", \"rect\": {\"fill\": true}";
        else if (p.kind == Plan::Room) out += ", \"rect\": {\"fill\": true, \"pos\": " + vec(p.pos) + "}";
        else out += ", \"rect\": {\"anchor\": [0, 0], \"pos\": " + vec(p.pos) + ", \"size\": " + vec(p.size) + "}";
        // The canvas has no colour and so gets no look; an item's label is written inside its
        // look.
        if (!p.color.empty()) {
            out += ", \"look\": {\"color\": \"" + p.color + "\"";
            if (!p.label.empty()) out += ", \"label\": {\"en\": \"" + p.label + "\"}";
            out += "}";
        }
        // A door's own door index is -1, so this line and the next never both write a "components"
        // member.
        if (p.kind == Plan::Door) out += ", \"components\": [{\"type\": \"Button\"}]";
        if (p.door >= 0)
            out += ", \"components\": [{\"type\": \"Button\", \"onClick\": [{\"target\": \"" + pathOf(p.door) +
                   "\", \"method\": \"click\"}]}]";
        if (!children[i].empty()) {
            out += ", \"children\": [\n";
            for (size_t k = 0; k < children[i].size(); ++k) {
                if (k) out += ",\n";
                self(self, children[i][k]);
            }
            out += "]";
        }
        out += "}";
    };
    write(write, 0);
    out += "]}\n";
    return out;
}

const std::string& text() {
    static const std::string t = sceneText();
    return t;
}

// A quiet headless world whose loader serves the synthetic scene.
struct BenchWorld {
    // The world is built on the platform and the store, so it is declared after them and destroyed
    // before them.
    eng::Platform platform;
    eng::MemoryPrefStore prefs;
    std::unique_ptr<eng::World> world;
    BenchWorld() {
        platform.logToStderr = false;
        world = std::make_unique<eng::World>(platform, prefs);
        world->scenes().setLoader(freshLoader());
    }
    // Static, so the parse benchmark can have a new loader without building a world.
    static std::unique_ptr<eng::SceneLoader> freshLoader() {
        auto l = std::make_unique<eng::SceneLoader>("/nonexistent-content");
        // Serves the scene from memory and reports failure for any other path, which keeps disk
        // reads out of the timings.
        l->readFile = [](const std::string& path, std::string& out) {
            if (path != "scenes/bench.json") return false;
            out = text();
            return true;
        };
        return l;
    }
    std::shared_ptr<const eng::SceneTemplate> compiled() {
        std::vector<eng::SceneError> errors;
        auto tpl = world->scenes().loader()->compileScene("bench", errors);
        if (!tpl) {
            std::fprintf(stderr, "bench scene does not compile: %s\n", errors.front().text().c_str());
            // Without a template the benchmarks that need one have nothing to measure, so the
            // process stops here.
            std::abort();
        }
        return tpl;
    }
    void clear() {
        // auto makes a copy, so destroying roots doesn't disturb the list being walked.
        auto roots = world->roots();
        for (auto* r : roots) world->destroyImmediate(r);
        world->step(0);  // lets the start queue drop what was freed
    }
};

// Builds the plan by hand with the same components and field values a compiled scene sets.
eng::GameObject* buildByHand(eng::World& w) {
    const auto& ps = plan();
    std::vector<eng::GameObject*> made(ps.size());
    for (size_t i = 0; i < ps.size(); ++i) {
        const Plan& p = ps[i];
        eng::GameObject* o = w.createObject(p.name, p.parent < 0 ? nullptr : made[p.parent]);
        made[i] = o;
        if (p.kind == Plan::Canvas || p.kind == Plan::Room) {
            // The counterpart of "fill": true in sceneText; a change to one side must be made in
            // the other, or the pair compares different objects.
            o->rect.anchorMin = {0, 0};
            o->rect.anchorMax = {1, 1};
            o->rect.sizeDelta = {0, 0};
            o->rect.anchoredPosition = p.pos;
        } else {
            o->rect.anchorMin = o->rect.anchorMax = {0, 0};
            o->rect.anchoredPosition = p.pos;
            o->rect.sizeDelta = p.size;
        }
        // The colour is parsed straight into the new Image; the canvas, with an empty colour, gets
        // none.
        if (!p.color.empty()) eng::Color::parse(p.color, o->addComponent<eng::Image>()->color);
        if (!p.label.empty()) o->addComponent<eng::Text>()->text = p.label;
        if (p.kind == Plan::Door) o->addComponent<eng::Button>();
        if (p.door >= 0)
            o->addComponent<eng::Button>()->onClickBindings.push_back({eng::ObjRef(made[p.door]), "click", {}});
    }
    return made[0];
}

void BM_ParseAndCompile(benchmark::State& state) {
    // Builds the scene text before the loop, so its cost stays out of the first iteration.
    text();
    for (auto _ : state) {
        // Creating and destroying the loader happens with the clock paused; a new one each time
        // means no iteration profits from an earlier compile.
        state.PauseTiming();
        auto loader = BenchWorld::freshLoader();
        std::vector<eng::SceneError> errors;
        state.ResumeTiming();
        benchmark::DoNotOptimize(loader->compileScene("bench", errors));
        state.PauseTiming();
        loader.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(plan().size());
    state.counters["bytes"] = static_cast<double>(text().size());
}
BENCHMARK(BM_ParseAndCompile)->Unit(benchmark::kMillisecond);

// Instantiate and destroy from the cache, paired with building and destroying the same objects by
// hand; instantiate_frame_fraction is the instantiation's share of a 60 Hz frame.
void BM_InstantiateVsHandBuiltFloor(benchmark::State& state) {
    BenchWorld bw;
    // Compiled once ahead of the pairs, so the measured side is instantiation and destruction
    // without parsing.
    auto tpl = bw.compiled();
    plan();
    bench::runPaired(
        state,
        [&] {
            auto tops = bw.world->scenes().instantiate(*tpl);
            for (auto* t : tops) bw.world->destroyImmediate(t);
            // Both sides end with the same clearing, so its cost falls on each of them alike.
            bw.clear();
        },
        [&] {
            bw.world->destroyImmediate(buildByHand(*bw.world));
            bw.clear();
        });
    // Must follow runPaired, which sets measured_ms. A frame is about 16.67 ms, so a median of 4
    // ms gives 0.24.
    state.counters["instantiate_frame_fraction"] = state.counters["measured_ms"] / (kFrameSeconds * 1e3);
}
// Manual time is needed because runPaired reports its own clock; 30 pairs give each running order
// 15 turns.
BENCHMARK(BM_InstantiateVsHandBuiltFloor)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

void BM_OneFrameOfTheScene(benchmark::State& state) {
    BenchWorld bw;
    // The temporary template pointer lives until the end of this statement, so the template
    // outlasts the call.
    bw.world->scenes().instantiate(*bw.compiled());
    bw.world->step(float(kFrameSeconds));  // starts run once
    for (auto _ : state) bw.world->step(float(kFrameSeconds));
}
BENCHMARK(BM_OneFrameOfTheScene)->Unit(benchmark::kMicrosecond);

void BM_RaycastATap(benchmark::State& state) {
    BenchWorld bw;
    bw.world->scenes().instantiate(*bw.compiled());
    bw.world->step(float(kFrameSeconds));
    // The first item of the first shelf of the room on screen.
    eng::GameObject* item = bw.world->findByPath("Canvas/room0/shelf0/item0");
    eng::Vec2 at = item->worldBounds().center();
    // Checked once before timing, so the loop can't measure a tap that misses or lands on another
    // object.
    if (bw.world->events().raycast(at) != item) {
        state.SkipWithError("the tap does not reach the item");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(bw.world->events().raycast(at));
}
BENCHMARK(BM_RaycastATap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
