/*
 * Implements the bridge interface by handing each call to the game's own functions in `th`,
 * turning their structs into JSON where the interface asks for it. The class keeps no state of its
 * own, and callers get it only through `makeGameBridge`, as the interface type.
 */
#include "app/game_bridge.h"

#include "game/core/game_inspect.h"
#include "game/core/game_setup.h"
#include "game/services/ad_settings.h"
#include "game/services/hint_catalogue.h"
#include "game/services/service_settings.h"

namespace app {

namespace {

class Bridge : public GameBridge {
public:
    void installSceneHooks(eng::SceneLoader& loader) override { th::installSceneHooks(loader); }
    // Both the services and the ads read from the same settings object, each picking out its own
    // part.
    void configure(eng::World& world, const nlohmann::json& settings) override {
        th::configureServices(world, settings);
        th::configureAds(world, settings);
    }
    // An empty result means either that the catalogue could not be read or that parsing it gave no
    // problems.
    std::vector<std::string> checkContent(const std::function<bool(const std::string&, std::string&)>& read) override {
        std::string text;
        // A content folder without a catalogue (a test fixture) offers no hints; one that has it
        // must hold it whole.
        if (!read("hints.json", text)) return {};
        return th::parseHintCatalogue(text).problems;
    }
    nlohmann::json currentStage() override {
        auto s = th::currentStage();
        // Without a current stage the result is JSON null, not an empty object, so callers can
        // test for it.
        if (!s) return nullptr;
        return {{"play", s->play}, {"scene_pos", s->scenePos}, {"name", s->name},
                {"path", s->path}, {"room", s->room},         {"rooms", s->rooms}};
    }
    std::vector<int> inventory() override { return th::inventory(); }
    int selectedSlot() override { return th::selectedSlot(); }
    nlohmann::json stages() override {
        // Made as an array from the start, so that no entries gives [] rather than null.
        nlohmann::json out = nlohmann::json::array();
        for (auto& e : th::stageEntries()) out.push_back({{"scene_pos", e.scenePos}, {"name", e.name}, {"built", e.built}});
        return out;
    }
    bool startPlay(long long play, std::string& error) override { return th::startPlay(play, error); }
    std::vector<std::string> itemSlotPaths() override { return th::itemSlotPaths(); }
};

}  // namespace

std::unique_ptr<GameBridge> makeGameBridge() { return std::make_unique<Bridge>(); }

}  // namespace app
