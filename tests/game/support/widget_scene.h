#pragma once
// Small scenes for the puzzle-widget tests: a panel object holding the widget and its buttons,
// written as the scene format, and a press on a button as a finger would make it.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/ui/widgets.h"
#include "tests/game/support/game_world.h"

namespace th::test {

// {"name": name, "components": [...], "children": [...]} with a rect, so that every object exists.
nlohmann::json node(const std::string& name, nlohmann::json components = nlohmann::json::array(),
                    nlohmann::json children = nlohmann::json::array());
// An object with a Button and, when `text` is set, a Text child named "label" showing it.
nlohmann::json buttonNode(const std::string& name, const std::string& text = "");
// Presses the button at `path` as a tap does (finger down, then the tap).
void press(GameWorld& g, const std::string& path, int times = 1);

}  // namespace th::test
