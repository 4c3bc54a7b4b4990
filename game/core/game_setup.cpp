/*
 * Gives the scene loader two callbacks: one turns a label's translations into a localisation
 * component, the other checks the ending number of animation events. The check answers with an
 * empty string to accept and with a description of the valid range to reject.
 */
#include "game/core/game_setup.h"

#include <algorithm>

#include "engine/anim/animation_data.h"
#include "engine/scene/scene_loader.h"
#include "game/core/ending_counts.h"
#include "game/core/stage_base.h"
#include "game/core/stage_positions.h"

namespace th {

std::string checkEndingEvent(const std::vector<const eng::TypeInfo*>& types, const eng::AnimEvent& e) {
    if (e.method != "gameOver" || !std::holds_alternative<int>(e.arg)) return "";
    const eng::TypeInfo* stage = nullptr;
    // There is no break, so when several types derive from StageBase the last one in the list
    // decides.
    for (auto* t : types)
        if (t->isA(StageBase::staticType())) stage = t;
    if (!stage) return "";
    int pos = scenePositionOfStageType(stage->name);
    // The test keeps a negative position from indexing the table.
    int count = pos < 0 ? 0 : kStageGameOverCount[pos];
    // -1 records nothing; a stage that counts no ending still ends on ending 0.
    int last = std::max(count, 1) - 1;
    // With a count of 2, last is 1, so -1, 0 and 1 pass and 2 is reported.
    int ending = std::get<int>(e.arg);
    if (ending >= -1 && ending <= last) return "";
    std::string where = pos < 0 ? stage->name + ", which holds no scene position,"
                                : stage->name + " at scene position " + std::to_string(pos);
    return "an ending number from -1 to " + std::to_string(last) + " (" + where + " counts " + std::to_string(count) +
           (count == 1 ? " ending" : " endings") + "; " + std::to_string(ending) + " is past it)";
}

void installSceneHooks(eng::SceneLoader& loader) {
    loader.setLabelHook([](const nlohmann::json& label, nlohmann::json& components) {
        nlohmann::json localize = {{"type", "LocalizeUGUIText"}};
        if (label.contains("ja") && label["ja"].is_string()) localize["japaneseText"] = label["ja"];
        if (label.contains("zh") && label["zh"].is_string()) localize["chineseText"] = label["zh"];
        if (label.contains("zh-Hant") && label["zh-Hant"].is_string()) localize["chineseTraditionalText"] = label["zh-Hant"];
        // The object starts with its type key alone, so a size above 1 means at least one
        // translation was found.
        if (localize.size() > 1) components.push_back(localize);
    });
    loader.setEventCheck(checkEndingEvent);
}

}  // namespace th
