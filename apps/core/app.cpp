#include "apps/core/app.h"

#include <filesystem>

#include "apps/core/settings_file.h"
#include "apps/core/store_notice.h"
#include "engine/platform/platform.h"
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

bool App::checkScenes(std::string& error) {
    // Every top-level scene is compiled before anything runs, so a broken file stops the game here.
    std::vector<std::string> names;
    std::error_code ec;
    for (auto& e : fs::directory_iterator(contentDir() + "/scenes", ec))
        if (e.is_regular_file() && e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    for (auto& n : names) {
        auto errors = world_->scenes().prepare(n);
        if (!errors.empty()) {
            error = errors.front().text();
            if (errors.size() > 1) error += "\n(" + std::to_string(errors.size() - 1) + " more problems)";
            return false;
        }
    }
    if (names.empty()) {
        error = contentDir() + "/scenes holds no scene files";
        return false;
    }
    return true;
}

bool App::init(std::string& error) {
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
    if (!storeOnDisk) showMemoryOnlyNotice(*world_);
    auto loader = std::make_unique<eng::SceneLoader>(contentDir());
    if (readContentFile) loader->readFile = readContentFile;
    // The item table and the stage kit's drawings.
    if (std::string spriteError = world_->sprites().loadContent(contentDir()); !spriteError.empty()) {
        error = spriteError;
        return false;
    }
    loader->setSprites(&world_->sprites());
    game_->installSceneHooks(*loader);
    world_->scenes().setLoader(std::move(loader));
    game_->configure(*world_, settings_);
    if (!checkScenes(error)) return false;
    if (opts_.checkContent) return true;
    std::string first = opts_.startScene;
    if (first.empty()) first = fs::exists(contentDir() + "/scenes/PreLoad.json") ? "PreLoad" : "Main";
    if (!fs::exists(contentDir() + "/scenes/" + first + ".json")) {
        error = "no scene named " + first;
        return false;
    }
    world_->scenes().loadScene(first);
    return true;
}

void App::frame(float dt) {
    world_->step(dt);
    prefs_->save();  // changes kept while another program held the store locked, when it is free
}

}  // namespace app
