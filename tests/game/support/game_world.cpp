/*
 * Builds a world on a test platform whose events are all kept in a list, loads scenes into it and
 * drives it by frames, taps and drags. Logs and sounds are read back by filtering that list, so
 * they reach back to the last time it was cleared. Unless a test asks for the real stages, the
 * file reader swaps each stage of the main scene for a small placeholder while the scene text is
 * being read.
 */
#include "tests/game/support/game_world.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/event_system.h"
#include "engine/ui/sprite_table.h"
#include "game/core/game_setup.h"
#include "game/core/stage_manager.h"
#include "trickhouse/build_paths.h"

namespace th::test {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool readContent(const std::string& path, std::string& out) {
    std::ifstream in(std::string(TRICKHOUSE_CONTENT_DIR) + "/" + path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// The main scene with every stage object made from its placeholder file.
bool readWithPlaceholders(const std::string& path, std::string& out) {
    if (!readContent(path, out)) return false;
    // Everything else passes through unchanged.
    if (path != "scenes/Main.json") return true;
    // Parsing with exceptions off gives a discarded value for broken text, which is then handed on
    // as it was.
    auto doc = nlohmann::json::parse(out, nullptr, false);
    if (doc.is_discarded()) return true;  // let the loader report it
    for (auto& root : doc["objects"]) {
        if (root.value("name", "") != "StageListWrap") continue;
        for (auto& stage : root["children"]) {
            std::string name = stage.value("name", "");
            if (name == "PreOtoshianaStage") stage["include"] = "stages/placeholder_pre_otoshiana.json";
            else if (name == "PrelotionStage") stage["include"] = "stages/placeholder_pre_lotion.json";
            else stage["include"] = "stages/placeholder.json";
            // Leaves the placeholder exactly as its own file describes it, without changes meant
            // for the real stage.
            stage.erase("overrides");
        }
    }
    out = doc.dump();
    return true;
}

}  // namespace

GameWorld::GameWorld(const std::string& language, Stages stages) {
    platform_.language = language;
    platform_.logToStderr = false;
    platform_.eventSink = [this](const nlohmann::json& e) { events_.push_back(e); };
    world_ = std::make_unique<eng::World>(platform_, prefs_);
    std::string error = world_->sprites().loadContent(TRICKHOUSE_CONTENT_DIR);
    EXPECT_EQ(error, "");
    auto loader = std::make_unique<eng::SceneLoader>(TRICKHOUSE_CONTENT_DIR);
    loader->setSprites(&world_->sprites());
    installSceneHooks(*loader);
    // Has to be set before the loader is moved into the scene manager.
    loader->readFile = stages == Stages::Placeholders ? readWithPlaceholders : readContent;
    world_->scenes().setLoader(std::move(loader));
    // The extra-stage scheme is a static of the controller: every world starts from the default.
    StageManager::exType = ExType::None;
}

GameWorld::~GameWorld() {
    // The world uses the platform and the preferences, so it goes first; the sink is still set, so
    // events sent during the teardown have somewhere to go.
    world_.reset();
    platform_.eventSink = nullptr;
}

void GameWorld::loadScene(const std::string& name) {
    // Each scene error becomes a test failure of its own, and the load is still tried.
    auto errors = world_->scenes().prepare(name);
    for (auto& e : errors) ADD_FAILURE() << e.text();
    world_->scenes().loadScene(name);
    step();
}

void GameWorld::addScene(const nlohmann::json& scene) {
    std::vector<eng::SceneError> errors;
    auto tpl = world_->scenes().loader()->compileText(scene.dump(), "test-scene.json", errors);
    for (auto& e : errors) ADD_FAILURE() << e.text();
    // Ends only this function; the calling test goes on with the failure recorded.
    ASSERT_TRUE(tpl);
    world_->scenes().instantiate(*tpl);
}

void GameWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) world_->step(kFrame);
}

eng::GameObject* GameWorld::find(const std::string& path) const { return world_->findByPath(path); }

// A path that leads to no object counts as not shown.
bool GameWorld::shown(const std::string& path) const {
    eng::GameObject* o = find(path);
    return o && o->activeInHierarchy();
}

void GameWorld::tap(const std::string& path) {
    eng::GameObject* o = find(path);
    ASSERT_TRUE(o) << "no object at " << path;
    // Only a point is passed on, so the event system decides which object gets the tap.
    eng::Vec2 p = o->worldBounds().center();
    world_->events().pointerDown(p);
    world_->events().pointerUp(p);
    step();
}

void GameWorld::drag(const std::string& from, const std::string& to) {
    eng::GameObject* a = find(from);
    eng::GameObject* b = find(to);
    ASSERT_TRUE(a) << "no object at " << from;
    ASSERT_TRUE(b) << "no object at " << to;
    eng::Vec2 pa = a->worldBounds().center(), pb = b->worldBounds().center();
    world_->events().pointerDown(pa);
    step();
    // Six moves with a frame after each: the third is halfway and the sixth is exactly at the
    // target. With the press and the release the drag takes eight frames.
    for (int i = 1; i <= 6; ++i) {
        world_->events().pointerMove(eng::lerp(pa, pb, static_cast<float>(i) / 6));
        step();
    }
    world_->events().pointerUp(pb);
    step();
}

std::vector<std::string> GameWorld::logs() const {
    std::vector<std::string> out;
    for (auto& e : events_)
        if (e.value("type", "") == "log") out.push_back(e.value("text", ""));
    return out;
}

// The whole line has to match, not a part of it.
bool GameWorld::logged(const std::string& line) const {
    for (auto& l : logs())
        if (l == line) return true;
    return false;
}

std::vector<std::pair<std::string, float>> GameWorld::sounds() const {
    std::vector<std::pair<std::string, float>> out;
    for (auto& e : events_)
        if (e.value("type", "") == "sound") out.push_back({e.value("id", ""), e.value("volume", 0.0f)});
    return out;
}

std::vector<std::string> GameWorld::soundIds() const {
    std::vector<std::string> out;
    for (auto& [id, volume] : sounds()) out.push_back(id);
    return out;
}

}  // namespace th::test
