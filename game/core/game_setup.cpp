#include "game/core/game_setup.h"

#include "engine/scene/scene_loader.h"

namespace th {

void installSceneHooks(eng::SceneLoader& loader) {
    loader.setLabelHook([](const nlohmann::json& label, nlohmann::json& components) {
        nlohmann::json localize = {{"type", "LocalizeUGUIText"}};
        if (label.contains("ja") && label["ja"].is_string()) localize["japaneseText"] = label["ja"];
        if (label.contains("zh") && label["zh"].is_string()) localize["chineseText"] = label["zh"];
        if (localize.size() > 1) components.push_back(localize);
    });
}

}  // namespace th
