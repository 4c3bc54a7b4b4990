/*
 * Builds a complete scene document from a few numbers: stages with their rooms first, then item
 * slots and UI, and last the manager whose components point at them. The links are plain path text
 * such as UI/Bar/Slot0, so renaming or moving an object here means changing the paths that name it
 * as well.
 */
#include "tests/game/support/test_scenes.h"

#include <string>

namespace th::test {

using nlohmann::json;

json controllerScene(const std::vector<StageSpec>& stages, int slots, float playSpeed) {
    json stageObjects = json::array();
    for (size_t s = 0; s < stages.size(); ++s) {
        // rooms collects the objects themselves, while roomNames collects their full paths for the
        // stage component. For stage 0, room 1 the path is Stages/S0/room1. A stage with zero
        // rooms gets two empty arrays.
        json rooms = json::array(), roomNames = json::array();
        for (int r = 0; r < stages[s].rooms; ++r) {
            std::string name = "room" + std::to_string(r);
            roomNames.push_back("Stages/S" + std::to_string(s) + "/" + name);
            // Rooms are 1080 wide and sit edge to edge, so room 2 starts at x 2160. The vertical
            // anchors run from 0 to 1 with a size of 0, which stretches the room to its parent's
            // height.
            rooms.push_back({{"name", name},
                             {"rect",
                              {{"anchorMin", {0, 0}}, {"anchorMax", {0, 1}}, {"pivot", {0, 0}}, {"pos", {1080 * r, 0}},
                               {"size", {1080, 0}}}},
                             {"look", {{"color", "#eeeeee"}}},
                             {"children", json::array({{{"name", "boy"},
                                                        {"rect", {{"pos", {0, 200}}, {"size", {200, 300}}}},
                                                        {"look", {{"sprite", "boy"}}}}})}});
        }
        // json::array is spelled out because the JSON library can read a bare brace list as an
        // object instead of a list of components.
        stageObjects.push_back({{"name", "S" + std::to_string(s)},
                                {"rect", {{"fill", true}}},
                                {"components", json::array({{{"type", "StagePlaceholder"},
                                                             {"rooms", roomNames},
                                                             {"initRoomIndex", stages[s].initRoom}}})},
                                {"children", rooms}});
    }
    json slotObjects = json::array(), slotPaths = json::array(), sprites = json::array();
    for (int i = 0; i < slots; ++i) {
        // Slots step by 172 from x 30, giving 30, 202 and 374 for the default three.
        slotObjects.push_back({{"name", "Slot" + std::to_string(i)},
                               {"prefab", "item_slot"},
                               {"rect", {{"pos", {30 + 172 * i, 0}}}}});
        slotPaths.push_back("UI/Bar/Slot" + std::to_string(i));
    }
    // The position in this list equals the number in the name, from item0 at 0 to item120 at 120.
    for (int id = 0; id <= 120; ++id) sprites.push_back("item" + std::to_string(id));
    // ax serves as anchor, pivot and sprite choice: 0 pins the arrow to the left edge and 1 to the
    // right, which is why x is 16 for one and -16 for the other.
    auto makeArrow = [](const char* name, double ax, double x) {
        return json{{"name", name},
                    {"active", false},
                    {"rect", {{"anchor", {ax, 0.5}}, {"pivot", {ax, 0.5}}, {"pos", {x, 0}}, {"size", {120, 120}}}},
                    {"look", {{"sprite", ax == 0 ? "arrowL" : "arrowR"}}},
                    {"components", json::array({{{"type", "Button"}}})}};
    };
    json ui = {{"name", "UI"},
               {"sort", 1},
               {"rect", {{"fill", true}}},
               {"children",
                json::array({makeArrow("LBtn", 0, 16), makeArrow("RBtn", 1, -16),
                             {{"name", "moveText"},
                              {"active", false},
                              {"rect", {{"size", {400, 80}}}},
                              {"look", {{"label", {{"en", "Go to the next room"}}}}}},
                             {{"name", "Bar"},
                              {"rect", {{"anchorMin", {0, 1}}, {"anchorMax", {1, 1}}, {"pivot", {0.5, 1}}, {"size", {0, 230}}}},
                              {"look", {{"color", "#553322"}}},
                              {"children", slotObjects}},
                             {{"name", "Dragged"},
                              {"active", false},
                              {"rect", {{"anchor", {0, 0}}, {"size", {150, 150}}}},
                              {"look", {{"sprite", "item0"}, {"raycast", false}}}}})}};
    json manager = {{"name", "Manager"},
                    {"components",
                     json::array({{{"type", "StageManager"},
                                   {"LBtn", "UI/LBtn"},
                                   {"RBtn", "UI/RBtn"},
                                   {"moveText", "UI/moveText"},
                                   {"itemBtns", slotPaths},
                                   {"DraggedItemImg", "UI/Dragged"},
                                   {"StageListWrap", "Stages"},
                                   {"playSpeed", playSpeed}},
                                  {{"type", "CameraManager"}},
                                  {{"type", "SpriteManager"}, {"itemSprites", sprites}}})}};
    return {{"scene", "ControllerTest"},
            {"objects", json::array({manager, {{"name", "Stages"}, {"rect", {{"fill", true}}}, {"children", stageObjects}}, ui})}};
}

}  // namespace th::test
