#pragma once
// Shared by the engine tests: a quiet headless world, an ordered journal of what happened, and
// small test-only component types that write to it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backends/headless/headless_platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "engine/ui/pointer.h"
#include "engine/ui/widgets.h"
#include "trickhouse/build_paths.h"  // the fixture and content folders, for the tests that use these helpers

namespace enginetest {

using Lines = std::vector<std::string>;

// Everything the test components saw, in order. Each test starts with an empty journal.
void note(const std::string& line);
Lines takeJournal();

// Writes its lifecycle hooks ("<tag>.awake", ...) and method calls to the journal. `tag` defaults to
// the object's name; update and lateUpdate are written only when `frames` is set.
class TestRecorder : public eng::Component {
    ENG_TYPE(TestRecorder, eng::Component)
public:
    std::string tag;
    bool frames = false;
    int count = 0;
    float amount = 0;
    bool flag = false;
    eng::ObjRef other;
    eng::Ref<eng::Button> button;
    std::vector<eng::ObjRef> targets;
    // Runs after a hook is written (tests use it to act from inside the frame).
    std::function<void(TestRecorder&, const std::string& hook)> react;

    std::string label() const;
    void awake() override { hook("awake"); }
    void onEnable() override { hook("onEnable"); }
    void start() override { hook("start"); }
    void update() override {
        if (frames) hook("update");
    }
    void lateUpdate() override {
        if (frames) hook("lateUpdate");
    }
    void onDisable() override { hook("onDisable"); }
    void onDestroy() override { hook("onDestroy"); }

    void ping();
    void setCount(int v);
    void setAmount(float v);
    void say(const std::string& s);
    void setFlag(bool v);

private:
    void hook(const std::string& name);
};

// Writes the pointer events it receives: "<name>.click", ".beginDrag", ".drag", ".endDrag", ".drop".
class TestPointerProbe : public eng::Component,
                         public eng::IPointerClickHandler,
                         public eng::IBeginDragHandler,
                         public eng::IDragHandler,
                         public eng::IEndDragHandler,
                         public eng::IDropHandler {
    ENG_TYPE(TestPointerProbe, eng::Component)
public:
    void onPointerClick(const eng::PointerEvent& e) override;
    void onBeginDrag(const eng::PointerEvent& e) override;
    void onDrag(const eng::PointerEvent& e) override;
    void onEndDrag(const eng::PointerEvent& e) override;
    void onDrop(const eng::PointerEvent& e) override;
};

// A headless world with a scene loader that reads `files` (paths under the content folder).
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    // Runs whole frames of `dt` seconds.
    void step(int frames = 1, float dt = 1.f / 60);
    // A root (or child) object of the given size at a canvas point, with an Image that catches taps.
    eng::GameObject* box(const std::string& name, eng::Vec2 center, eng::Vec2 size, eng::GameObject* parent = nullptr);
    eng::SceneLoader& loader() { return *world.scenes().loader(); }
    // Makes `l` read its files from `files` instead of the disk.
    void serveFiles(eng::SceneLoader& l);

    headless::HeadlessPlatform platform;
    eng::MemoryPrefStore prefs;
    eng::World world{platform, prefs};
    std::map<std::string, std::string> files;
    Lines logs;  // the platform's log lines
};

}  // namespace enginetest
