#pragma once
// What the game adds to the engine before any scene is read: call installSceneHooks on the scene
// loader once, before the first scene compiles.
namespace eng {
class SceneLoader;
}

namespace th {

// A look's label {"en", "ja", "zh"} also gets a LocalizeUGUIText with the Japanese and Chinese texts.
void installSceneHooks(eng::SceneLoader& loader);

}  // namespace th
