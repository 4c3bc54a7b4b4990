#pragma once
// What the game adds to the engine before any scene is read: call installSceneHooks on the scene
// loader once, before the first scene compiles.
#include <string>
#include <vector>

namespace eng {
class SceneLoader;
struct TypeInfo;
struct AnimEvent;
}  // namespace eng

namespace th {

// A look's label {"en", "ja", "zh", "zh-Hant"} also gets a LocalizeUGUIText with the Japanese and
// Chinese texts; an animation event's ending number is checked against its stage's ending count.
void installSceneHooks(eng::SceneLoader& loader);

// "" when the event is not a gameOver of a stage or its ending number fits the stage's count.
std::string checkEndingEvent(const std::vector<const eng::TypeInfo*>& types, const eng::AnimEvent& e);

}  // namespace th
