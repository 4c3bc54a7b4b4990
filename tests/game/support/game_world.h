#pragma once
// A game world for tests: the platform (language set before anything loads), an in-memory
// preference store, the content's sprite table and scene hooks, and helpers to load scenes, step
// frames, press the finger and read what was logged or played.
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "trickhouse/build_paths.h"  // the fixture and content folders, for the tests that use these helpers

namespace th::test {

// Which stages the main scene holds: the placeholders (the default, so tests of the stage-play core
// do not change as stages are built), or whatever content/scenes/Main.json includes.
enum class Stages { Placeholders, AsAuthored };

class GameWorld {
public:
    explicit GameWorld(const std::string& language = "en", Stages stages = Stages::Placeholders);
    ~GameWorld();

    eng::World& world() { return *world_; }
    eng::PrefStore& prefs() { return prefs_; }
    eng::Platform& platform() { return platform_; }

    // Loads a content scene ("Main") and runs the frame that brings it in.
    void loadScene(const std::string& name);
    // Puts scene text (the scene file format) into the world; the frame after runs the starts.
    void addScene(const nlohmann::json& scene);
    void step(int frames = 1);

    eng::GameObject* find(const std::string& path) const;
    bool shown(const std::string& path) const;  // exists and is active in the hierarchy

    // The finger: a tap at an object's centre, a drag from one object's centre to another's.
    void tap(const std::string& path);
    void drag(const std::string& from, const std::string& to);

    std::vector<std::string> logs() const;
    bool logged(const std::string& line) const;
    // Sound effects played, as {clip, volume}.
    std::vector<std::pair<std::string, float>> sounds() const;
    std::vector<std::string> soundIds() const;
    void clearEvents() { events_.clear(); }

private:
    eng::Platform platform_;
    eng::MemoryPrefStore prefs_;
    std::unique_ptr<eng::World> world_;
    std::vector<nlohmann::json> events_;
};

}  // namespace th::test
