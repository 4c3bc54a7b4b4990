/*
 * Writes widget scenes as nested JSON nodes and presses their buttons by calling the pointer
 * handlers directly, without going through hit testing.
 */
#include "tests/game/support/widget_scene.h"

#include <gtest/gtest.h>

namespace th::test {

using nlohmann::json;

json node(const std::string& name, json components, json children) {
    return {{"name", name}, {"rect", {{"size", {100, 100}}}}, {"components", components}, {"children", children}};
}

json buttonNode(const std::string& name, const std::string& text) {
    json children = json::array();
    if (!text.empty()) children.push_back(node("label", {{{"type", "Text"}, {"text", text}}}));
    return node(name, {{{"type", "Image"}}, {{"type", "Button"}}}, children);
}

void press(GameWorld& g, const std::string& path, int times) {
    eng::GameObject* o = g.find(path);
    // A fatal assertion returns from press alone, so the calling test carries on after a missing
    // object or button unless it checks for the failure itself.
    ASSERT_TRUE(o) << "no object at " << path;
    auto* b = o->getComponent<eng::Button>();
    ASSERT_TRUE(b) << "no button at " << path;
    for (int i = 0; i < times; ++i) {
        b->onPointerDown(eng::PointerEvent{});
        b->onPointerClick(eng::PointerEvent{});
    }
}

}  // namespace th::test
