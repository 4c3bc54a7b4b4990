#include "apps/core/game_bridge.h"

// Until the game's inspection functions exist, the bridge knows nothing of stages.
namespace app {

namespace {

class Bridge : public GameBridge {
public:
    void installSceneHooks(eng::SceneLoader&) override {}
    void configure(eng::World&, const nlohmann::json&) override {}
    nlohmann::json currentStage() override { return nullptr; }
    std::vector<int> inventory() override { return {}; }
    nlohmann::json stages() override { return nlohmann::json::array(); }
    bool startPlay(int, std::string& error) override {
        error = "no stage controller";
        return false;
    }
    std::vector<std::string> itemSlotPaths() override { return {}; }
};

}  // namespace

std::unique_ptr<GameBridge> makeGameBridge() { return std::make_unique<Bridge>(); }

}  // namespace app
