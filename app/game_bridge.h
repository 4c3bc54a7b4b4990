#pragma once
// What the executables need to know about the game beyond the engine: the current stage, the
// inventory, the stage list, the real way to start a play, and the game's scene hooks.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class SceneLoader;
class World;
}

namespace app {

class GameBridge {
public:
    virtual ~GameBridge() = default;
    virtual void installSceneHooks(eng::SceneLoader& loader) = 0;
    // Called once the world exists, before the first scene loads (settings for the services).
    virtual void configure(eng::World& world, const nlohmann::json& settings) = 0;
    // Problems of the game's own content files (the hint catalogue), each "file:line:col: ...";
    // `read` serves a file by its path in the content folder.
    virtual std::vector<std::string> checkContent(const std::function<bool(const std::string&, std::string&)>& read) = 0;
    // {"play","scene_pos","name","path","room","rooms"} or null.
    virtual nlohmann::json currentStage() = 0;
    virtual std::vector<int> inventory() = 0;
    // The item-bar slot chosen by a tap (tap-then-tap), or -1.
    virtual int selectedSlot() = 0;
    // [{"scene_pos","name","built"}], empty until the main scene exists.
    virtual nlohmann::json stages() = 0;
    // Starts play position `play` as the stage select would; false with a reason when it cannot.
    virtual bool startPlay(long long play, std::string& error) = 0;
    // Paths of the item-bar slots, left to right.
    virtual std::vector<std::string> itemSlotPaths() = 0;
};

std::unique_ptr<GameBridge> makeGameBridge();

}  // namespace app
