// Feeds arbitrary bytes to the scene compiler as a scene file that may include one fixed file and
// use one fixed prefab. Every rejection must be a clear error (file, place when the file has one,
// what was expected); a scene that compiles is instantiated and stepped through a few frames, one
// of them long, and must neither crash nor hang.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "engine/ui/event_system.h"

namespace {

void check(bool ok, const char* what, const std::string& detail = "") {
    if (ok) return;
    std::fprintf(stderr, "fuzz_scene_file: %s %s\n", what, detail.substr(0, 400).c_str());
    std::abort();
}

const char* const kInput = "scenes/fuzz.json";

// Files a fuzzed scene can reach with "include": "wing.json" and "prefab": "box", and the library
// clip "flutter" (the wing uses it; a fuzzed controller may too).
const std::map<std::string, std::string>& servedFiles() {
    static const std::map<std::string, std::string> files = {
        {"scenes/wing.json", R"({
  "animations": {"wingAnim": {"parameters": {"go": "trigger"}, "entry": "rest",
    "states": {"rest": {"loop": true, "length": 0.5, "events": [{"t": 0.25, "method": "click"}]},
               "swing": {"length": 1, "tracks": [{"path": "flap", "prop": "rot", "keys": [[0, 0], [1, 45]]},
                                                 {"path": "flap", "prop": "active", "keys": [[0, true], [0.5, false]]}]},
               "flutter": {"clip": "flutter", "clipOn": "flap", "tracks": [{"path": "flap", "prop": "alpha", "keys": [[0, 1]]}]}},
    "transitions": [{"from": "rest", "to": "swing", "trigger": "go"}, {"from": "swing", "to": "rest", "atEnd": true}]}},
  "object": {"name": "wing", "components": [{"type": "Animator", "controller": "wingAnim"}, {"type": "Button"}],
             "children": [{"name": "flap", "look": {"color": "#336699", "label": {"en": "Flap"}}}]}})"},
        {"clips/flutter.json", R"({"about": "a shake", "length": 0.5,
  "tracks": [{"path": "", "prop": "rot", "keys": [[0, 0], [0.25, 10], [0.5, 0]]}], "events": [{"t": 0.5, "method": "click"}]})"},
        {"prefabs/box.json", R"({"prefab": "box",
  "object": {"name": "box", "rect": {"size": [50, 50]}, "look": {"shape": "round", "color": "#ff000080"},
             "components": [{"type": "Button", "onClick": [{"target": "lid", "method": "click"}]}],
             "children": [{"name": "lid", "components": [{"type": "Button"}, {"type": "CanvasGroup", "alpha": 0.5}]}]}})"},
    };
    return files;
}

void checkErrors(const std::vector<eng::SceneError>& errors) {
    check(!errors.empty(), "refused without an error");
    for (const auto& e : errors) {
        const std::string text = e.text();
        check(!e.file.empty(), "error without a file", text);
        check(!e.expected.empty(), "error without what was expected", text);
        check(text.rfind(e.file + ":", 0) == 0 && text.find(": expected ") != std::string::npos, "unclear error", text);
        check((e.pos.line == 0) == (e.pos.col == 0) && e.pos.line >= 0 && e.pos.col >= 0, "half a position", text);
        // The fuzzed file and the served ones exist, so their errors have a place.
        bool known = e.file == kInput || servedFiles().count(e.file) != 0;
        if (known) check(e.pos.line >= 1, "error without a place in a file that has one", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    eng::Platform platform;
    platform.logToStderr = false;
    eng::MemoryPrefStore prefs;
    eng::World world(platform, prefs);
    auto loader = std::make_unique<eng::SceneLoader>("/nonexistent-content");
    loader->readFile = [](const std::string& path, std::string& out) {
        auto it = servedFiles().find(path);
        if (it == servedFiles().end()) return false;
        out = it->second;
        return true;
    };
    eng::SceneLoader& sceneLoader = *loader;
    world.scenes().setLoader(std::move(loader));

    std::vector<eng::SceneError> errors;
    auto tpl = sceneLoader.compileText(text, kInput, errors);
    if (!tpl) {
        checkErrors(errors);
        return 0;
    }
    if (!errors.empty()) check(false, "compiled but reported errors", errors.front().text());

    // A good scene must run: instantiate it, tap it, and step through short frames and a long one.
    world.scenes().instantiate(*tpl);
    world.events().pointerDown({540, 960});
    world.events().pointerUp({540, 960});
    for (float dt : {1.f / 60, 1.f / 60, 10.f, 1.f / 60}) world.step(dt);
    return 0;
}
