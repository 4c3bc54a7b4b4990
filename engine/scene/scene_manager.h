#pragma once
// Loads scenes by name: compiled once and cached, instantiated at the start of the next frame
// (single mode: every object not marked to survive loads is destroyed first). Also loads in the
// background with activation held back until allowed.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene_loader.h"
#include "engine/streams/stream.h"

namespace eng {

class World;

struct AsyncLoad {
    std::string scene;
    bool allowSceneActivation = true;
    bool isDone = false;
    float progress = 0;  // 0.9 once ready and waiting for activation, 1 when done
};

class SceneManager {
public:
    explicit SceneManager(World& w);
    ~SceneManager();

    void setLoader(std::unique_ptr<SceneLoader> loader);
    SceneLoader* loader() { return loader_.get(); }

    // Compiles a scene (cached); returns the errors, empty when it is good.
    std::vector<SceneError> prepare(const std::string& name);
    void loadScene(const std::string& name);
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);
    const std::string& activeScene() const { return active_; }
    int currentSceneId() const { return sceneId_; }
    Observable<std::string> sceneLoaded() const { return loaded_.asObservable(); }
    bool busy() const { return !pending_.empty(); }

    // Puts a compiled template into the world under `parent` (null: as roots) and activates it.
    std::vector<GameObject*> instantiate(const SceneTemplate& tpl, GameObject* parent = nullptr);
    // Instantiates a prefab by name; null (with a log line) when it cannot be compiled.
    GameObject* instantiatePrefab(const std::string& name, GameObject* parent);

    // Runs at the start of a frame: performs a due load.
    void processPending();

private:
    void performLoad(const std::string& name);
    World& world_;
    std::unique_ptr<SceneLoader> loader_;
    std::vector<std::shared_ptr<AsyncLoad>> pending_;
    std::string active_;
    int sceneId_ = 0;
    Subject<std::string> loaded_;
    std::vector<GameObject*> spareMade_;
    std::vector<uint32_t> spareCounts_;
};

}  // namespace eng
