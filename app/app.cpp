#include "app/app.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "app/settings_file.h"
#include "app/store_notice.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "engine/ui/sprite_table.h"
#include "game/services/service_settings.h"
#include "trickhouse/build_paths.h"

namespace fs = std::filesystem;

namespace app {

App::App(Options opts, std::unique_ptr<eng::Platform> platform)
    : opts_(std::move(opts)), platform_(std::move(platform)), game_(makeGameBridge()) {}

App::~App() {
    world_.reset();  // components may still write prefs while they go
}

std::string App::contentDir() const {
    return opts_.contentDir.empty() ? TRICKHOUSE_CONTENT_DIR : opts_.contentDir;
}

bool App::loadSettings(std::string& error) {
    std::string path = opts_.settingsFile.empty() ? contentDir() + "/settings.json" : opts_.settingsFile;
    std::error_code ec;
    // Without --settings a missing built-in file means the defaults; a named file must be there.
    if (opts_.settingsFile.empty() && !fs::exists(path, ec)) return true;
    nlohmann::json doc;
    if (!readSettingsFile(path, doc, error)) return false;
    settings_ = std::move(doc);
    auto log = [this](const std::string& line) { platform_->log(line); };
    th::readTextSetting(settings_, "appId", platform_->appId, log);
    th::readTextSetting(settings_, "appVersion", platform_->appVersion, log);
    return true;
}

bool App::openStore() {
    std::string dir = opts_.dataDir.empty() ? defaultDataDir() : opts_.dataDir;
    std::error_code ec;
    fs::create_directories(dir, ec);
    auto log = [this](const std::string& line) { platform_->log(line); };
    std::unique_ptr<eng::PrefStore> store;
    if (platform_->openStore) store = platform_->openStore(dir + "/prefs.sqlite", log);
    if (store) {
        prefs_ = std::move(store);
        return true;
    }
    platform_->log("The data folder " + dir + " cannot hold the progress store; this run keeps progress in memory only.");
    prefs_ = std::make_unique<eng::MemoryPrefStore>();
    return false;
}

bool App::readContent(const std::string& rel, std::string& out) const {
    if (readContentFile) return readContentFile(rel, out);
    std::ifstream in(contentDir() + "/" + rel, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

void App::listSceneChecks(std::vector<std::string>& problems) {
    // Every top-level file is a scene; every file below (panels, stages) is compiled through the
    // scenes that include it, or on its own when none does, so a stage no scene holds yet is
    // checked too.
    std::vector<std::string> scenes, others;
    std::error_code ec;
    const fs::path root = contentDir() + "/scenes";
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Lexically: the paths start with root, and resolving links costs the browser a call per folder.
        std::string rel = it->path().lexically_relative(root).generic_string();
        if (it.depth() == 0) scenes.push_back(it->path().stem().string());
        else others.push_back("scenes/" + rel);
    }
    std::sort(scenes.begin(), scenes.end());
    std::sort(others.begin(), others.end());
    if (scenes.empty()) problems.push_back(contentDir() + "/scenes holds no scene files");
    for (auto& n : scenes) sceneChecks_.push_back({true, n});
    for (auto& rel : others) sceneChecks_.push_back({false, rel});
}

bool App::checkNextScene(std::vector<std::string>& problems) {
    if (nextSceneCheck_ >= sceneChecks_.size()) return false;
    const SceneCheck c = sceneChecks_[nextSceneCheck_++];
    eng::SceneLoader& loader = *world_->scenes().loader();
    std::vector<eng::SceneError> errors;
    if (c.scene) {
        errors = world_->scenes().prepare(c.name);
    } else {
        loader.compileInclude(c.name, errors);
        loader.releaseSources();  // the parsed sources need not pile up
    }
    for (auto& e : errors)
        if (reported_.insert(e.text()).second) problems.push_back(e.text());
    const bool more = nextSceneCheck_ < sceneChecks_.size();
    if (c.scene && (!more || !sceneChecks_[nextSceneCheck_].scene)) {
        // Every scene is compiled: of the files below, only those no scene reached are compiled,
        // each on its own. The parsed sources are needed again only by a compile that comes later
        // (a prefab first instantiated in play), which reads its file again.
        sceneChecks_.erase(std::remove_if(sceneChecks_.begin() + static_cast<long>(nextSceneCheck_), sceneChecks_.end(),
                                          [&](const SceneCheck& f) { return loader.hasRead(f.name); }),
                           sceneChecks_.end());
        loader.releaseSources();
    }
    return nextSceneCheck_ < sceneChecks_.size();
}

std::string contentProblemsText(const std::vector<std::string>& problems) {
    std::string text = std::to_string(problems.size()) + (problems.size() == 1 ? " content problem" : " content problems");
    for (auto& p : problems) text += "\n  " + p;
    return text;
}

void App::setOutputSize(int w, int h) {
    if (!world_) return;
    const float before = world_->canvasSize().y;
    world_->setCanvasHeight(eng::World::canvasHeightFor(w, h));
    platform_->safeArea.h += world_->canvasSize().y - before;  // the insets stay at the edges
}

bool App::init(std::string& error, bool scenesLater) {
    platform_->language = opts_.lang.empty() ? languageFromEnvironment() : opts_.lang;
    platform_->forcedOffline = opts_.offline;
    platform_->debugTools = opts_.debug;
    platform_->seed(opts_.seed);
    if (platform_->makeHttp) platform_->setHttp(platform_->makeHttp(opts_.offline));
    else platform_->setHttp(std::make_unique<eng::NoHttpClient>());
    if (!loadSettings(error)) return false;
    const bool storeOnDisk = openStore();
    // Pictures of the outcomes seen, for the endings collection.
    if (storeOnDisk) platform_->cacheDir = (fs::path(opts_.dataDir.empty() ? defaultDataDir() : opts_.dataDir) / "cache").string();
    // Run-time values the services read with the settings: the data folder, and the remote
    // configuration source given on the command line.
    settings_["dataDir"] = opts_.dataDir.empty() ? defaultDataDir() : opts_.dataDir;
    if (!opts_.remoteConfig.empty()) settings_["remoteConfigUrl"] = opts_.remoteConfig;
    settings_["ads"] = opts_.ads;  // the stand-in ad network's fill: fill, nofill or slow
    world_ = std::make_unique<eng::World>(*platform_, *prefs_);
    world_->setCanvasHeight(eng::World::canvasHeightFor(opts_.width, opts_.height));
    if (!storeOnDisk) showMemoryOnlyNotice(*world_);
    auto loader = std::make_unique<eng::SceneLoader>(contentDir());
    if (readContentFile) loader->readFile = readContentFile;
    // Everything the game reads is checked before anything runs; every problem is reported.
    std::vector<std::string> problems;
    // The item table and the stage kit's drawings. A broken table is reported once, and scenes are
    // then checked without it rather than with a flood of missing sprites.
    if (std::string spriteError = world_->sprites().loadContent(contentDir()); !spriteError.empty())
        problems.push_back(spriteError);
    else
        loader->setSprites(&world_->sprites());
    game_->installSceneHooks(*loader);
    world_->scenes().setLoader(std::move(loader));
    // A wrong setting keeps its default with a warning when the game starts; the content check
    // counts it as a problem.
    std::vector<std::string> settingsProblems;
    configureServices(settingsProblems);
    if (opts_.checkContent) problems.insert(problems.end(), settingsProblems.begin(), settingsProblems.end());
    listSceneChecks(problems);
    if (!scenesLater)
        while (checkNextScene(problems)) {
        }
    for (auto& p : game_->checkContent([this](const std::string& rel, std::string& out) { return readContent(rel, out); }))
        problems.push_back(p);
    if (!problems.empty()) {
        error = contentProblemsText(problems);
        return false;
    }
    if (opts_.checkContent) return true;
    std::string first = opts_.startScene;
    if (first.empty()) first = fs::exists(contentDir() + "/scenes/PreLoad.json") ? "PreLoad" : "Main";
    // Served content (readContentFile) may hold scenes the folder does not.
    std::string firstText;
    if (!readContent("scenes/" + first + ".json", firstText)) {
        error = "no scene named " + first;
        return false;
    }
    world_->scenes().loadScene(first);
    return true;
}

void App::configureServices(std::vector<std::string>& problems) {
    // A wrong-typed setting is logged by the service that reads it ("[Settings] ..."); those lines
    // are the settings file's problems.
    std::string path = opts_.settingsFile.empty() ? contentDir() + "/settings.json" : opts_.settingsFile;
    // Events are caught while the services read their settings, then passed on as they would
    // have gone (to the listener, or held for the one to come).
    std::vector<nlohmann::json> caught;
    auto sink = platform_->eventSink;
    platform_->eventSink = [&](const nlohmann::json& ev) { caught.push_back(ev); };
    game_->configure(*world_, settings_);
    platform_->eventSink = sink;
    for (auto& ev : caught) {
        if (ev.value("type", "") == "log") {
            std::string text = ev.value("text", "");
            if (text.rfind("[Settings] ", 0) == 0) problems.push_back(path + ": " + text.substr(11));
        }
        platform_->emit(ev);
    }
}

void App::frame(float dt) {
    world_->step(dt);
    prefs_->save();  // changes kept while another program held the store locked, when it is free
}

}  // namespace app
