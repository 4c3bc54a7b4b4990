#pragma once
// One running game: options, settings, the data folder and preference store, the platform, the
// world with its content, and the first scene. Backends drive it one frame at a time.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/game_bridge.h"
#include "app/options.h"

namespace eng {
class Platform;
class PrefStore;
class World;
}

namespace app {

// "2 content problems" and each problem on a line of its own.
std::string contentProblemsText(const std::vector<std::string>& problems);

class App {
public:
    App(Options opts, std::unique_ptr<eng::Platform> platform);
    ~App();

    // Sets everything up and queues the first scene; false with a message when the game cannot
    // start. With `scenesLater` the scene files are checked afterwards, one per call of
    // checkNextScene, so the first scene shows sooner (the browser page, whose content is the one
    // its build was tested with).
    bool init(std::string& error, bool scenesLater = false);
    // Checks one more scene file; false once every one is checked. Problems found are added.
    bool checkNextScene(std::vector<std::string>& problems);
    void frame(float dt);
    // The window or page is now w x h pixels: the canvas takes that shape (taller screens get a
    // taller canvas) and the safe area keeps its insets.
    void setOutputSize(int w, int h);

    eng::World& world() { return *world_; }
    eng::Platform& platform() { return *platform_; }
    eng::PrefStore& prefs() { return *prefs_; }
    GameBridge& game() { return *game_; }
    const Options& options() const { return opts_; }
    const nlohmann::json& settings() const { return settings_; }
    std::string contentDir() const;

    static constexpr float kFrame = 1.0f / 60.0f;

    // Serves content files in place of the disk (tests swap one file of a scene); set before init.
    std::function<bool(const std::string& path, std::string& out)> readContentFile;

private:
    bool loadSettings(std::string& error);
    bool openStore();
    bool readContent(const std::string& rel, std::string& out) const;
    // Lists every file under content/scenes/ for checkNextScene (none is a problem).
    void listSceneChecks(std::vector<std::string>& problems);
    // Hands the settings to the services; each setting they refuse is added to `problems`.
    void configureServices(std::vector<std::string>& problems);

    struct SceneCheck {
        bool scene;        // a top-level scene, prepared by name; else a file below, compiled alone
        std::string name;  // "Main", or "scenes/stages/renga.json"
    };
    std::vector<SceneCheck> sceneChecks_;
    size_t nextSceneCheck_ = 0;
    std::set<std::string> reported_;  // problems already added (a file included twice reports once)

    Options opts_;
    std::unique_ptr<eng::Platform> platform_;
    std::unique_ptr<eng::PrefStore> prefs_;
    std::unique_ptr<eng::World> world_;
    std::unique_ptr<GameBridge> game_;
    nlohmann::json settings_ = nlohmann::json::object();
};

}  // namespace app
