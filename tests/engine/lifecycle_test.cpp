// Component lifecycle, deferred destroy, activation and the fixed frame order.
#include "engine/anim/tween.h"
#include "engine/time/scheduler.h"
#include "engine/ui/event_system.h"
#include "tests/engine/engine_test_support.h"

namespace enginetest {
namespace {

using eng::GameObject;

// Adds nothing to the fixture; it gives these tests a suite name of their own, each running in a
// new world.
class LifecycleTest : public EngineTest {};

// awake and onEnable run inside addComponent, while start waits for the next frame and comes
// before the first update. Switching the object off and on repeats onDisable and onEnable but
// neither awake nor start, and the frame spent inactive writes no update.
TEST_F(LifecycleTest, HooksRunInOrderFromAwakeToDestroy) {
    GameObject* o = world.createObject("a");
    auto* r = o->addComponent<TestRecorder>();
    r->frames = true;
    EXPECT_EQ(takeJournal(), (Lines{"a.awake", "a.onEnable"}));

    step(2);
    EXPECT_EQ(takeJournal(), (Lines{"a.start", "a.update", "a.lateUpdate", "a.update", "a.lateUpdate"}));

    o->setActive(false);
    step();
    o->setActive(true);
    step();
    world.destroy(o);
    EXPECT_EQ(takeJournal(), (Lines{"a.onDisable", "a.onEnable", "a.update", "a.lateUpdate"}));
    // The object was marked before this frame began, so it gets no further update or lateUpdate,
    // just the two closing hooks.
    step();
    EXPECT_EQ(takeJournal(), (Lines{"a.onDisable", "a.onDestroy"}));
}

// The child's own active flag is on, yet the inactive parent holds back even awake, however many
// frames pass. Activating the parent runs awake and onEnable before setActive returns; start still
// waits for a frame.
TEST_F(LifecycleTest, AwakeWaitsUntilTheObjectIsActiveInTheHierarchy) {
    GameObject* parent = world.createObject("parent");
    parent->setActive(false);
    GameObject* child = world.createObject("child", parent);
    child->addComponent<TestRecorder>();
    step(3);
    EXPECT_EQ(takeJournal(), Lines{});

    parent->setActive(true);
    EXPECT_EQ(takeJournal(), (Lines{"child.awake", "child.onEnable"}));
    step();
    EXPECT_EQ(takeJournal(), Lines{"child.start"});
}

// "inner" is active itself but sits under "off", so both stay silent after the load. Activation
// then wakes and enables the parent before the child, and their starts follow together in the next
// frame.
TEST_F(LifecycleTest, InactiveSceneObjectsAreAwokenWhenActivated) {
    files["scenes/quiet.json"] = R"({"scene": "quiet", "objects": [
        {"name": "on", "components": [{"type": "TestRecorder"}]},
        {"name": "off", "active": false, "components": [{"type": "TestRecorder"}],
         "children": [{"name": "inner", "components": [{"type": "TestRecorder"}]}]}]})";
    world.scenes().loadScene("quiet");
    step();
    EXPECT_EQ(takeJournal(), (Lines{"on.awake", "on.onEnable", "on.start"}));

    // Lookup by path also finds inactive objects, which this step depends on.
    world.findByPath("off")->setActive(true);
    step();
    EXPECT_EQ(takeJournal(),
              (Lines{"off.awake", "off.onEnable", "inner.awake", "inner.onEnable", "off.start", "inner.start"}));
}

// The new component wakes at once, in the middle of a's update, but joins neither the update nor
// the lateUpdate of that frame although its frames flag is set. In the next frame b.start comes
// even before a.update, because starts run ahead of all updates.
TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstUpdate) {
    GameObject* a = world.createObject("a");
    auto* r = a->addComponent<TestRecorder>();
    r->frames = true;
    step();
    takeJournal();
    r->react = [this](TestRecorder&, const std::string& hook) {
        if (hook != "update") return;
        auto* b = world.createObject("b")->addComponent<TestRecorder>();
        b->frames = true;
    };
    step();
    // Without this the second frame would create another "b" and add its lines to the journal.
    r->react = nullptr;
    step();
    EXPECT_EQ(takeJournal(), (Lines{"a.update", "b.awake", "b.onEnable", "a.lateUpdate",  // frame 1
                                    "b.start", "a.update", "b.update", "a.lateUpdate", "b.lateUpdate"}));
}

// A start that is still due survives being disabled: it is skipped while the object is inactive
// and runs once after reactivation. The second frame shows that it does not run again.
TEST_F(LifecycleTest, DisabledBeforeItsStartStartsWhenEnabledAgain) {
    GameObject* a = world.createObject("a");
    a->addComponent<TestRecorder>();
    a->setActive(false);
    step();
    a->setActive(true);
    step(2);
    EXPECT_EQ(takeJournal(), (Lines{"a.awake", "a.onEnable", "a.onDisable", "a.onEnable", "a.start"}));
}

// Removing an earlier entry from a list that is being walked by index would move d into c's place,
// and d would never start. The expected journal has a's closing hooks inside c's start, followed
// by d.start.
TEST_F(LifecycleTest, StartDestroyingAQueuedComponentDoesNotSkipTheOthers) {
    std::vector<GameObject*> objs;
    for (const char* n : {"a", "b", "c", "d"}) objs.push_back(world.createObject(n));
    for (auto* o : objs) o->addComponent<TestRecorder>();
    takeJournal();
    // c's start destroys a, which started earlier in the same pass.
    objs[2]->getComponent<TestRecorder>()->react = [&](TestRecorder&, const std::string& hook) {
        if (hook == "start") world.destroyImmediate(objs[0]);
    };
    step();
    EXPECT_EQ(takeJournal(), (Lines{"a.start", "b.start", "c.start", "a.onDisable", "a.onDestroy", "d.start"}));
}

// destroyImmediate runs onDisable and onDestroy before it returns, so b's lines fall within a's
// update. The running frame must then pass over the freed component in both the update and the
// lateUpdate phase.
TEST_F(LifecycleTest, ObjectFreedAtOnceDuringUpdateIsSkippedForTheRestOfTheFrame) {
    auto* a = world.createObject("a")->addComponent<TestRecorder>();
    auto* b = world.createObject("b")->addComponent<TestRecorder>();
    a->frames = b->frames = true;
    step();
    takeJournal();
    a->react = [&](TestRecorder&, const std::string& hook) {
        if (hook == "update" && b) {
            world.destroyImmediate(b->gameObject());
            // The object is gone, so the pointer is cleared; the check above would otherwise let a
            // later update destroy it a second time.
            b = nullptr;
        }
    };
    step();
    EXPECT_EQ(takeJournal(), (Lines{"a.update", "b.onDisable", "b.onDestroy", "a.lateUpdate"}));
}

// Destroying the parent takes the child with it. boy was created first and has already updated
// when the request comes, but it gets no lateUpdate, and its closing hooks wait until
// other.lateUpdate is done.
TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* room = world.createObject("room");
    GameObject* boy = world.createObject("boy", room);
    boy->addComponent<TestRecorder>()->frames = true;
    auto* other = world.createObject("other")->addComponent<TestRecorder>();
    other->frames = true;
    step();
    takeJournal();

    // Taken while the objects are alive, so the checks at the end can show that object references,
    // a component reference and a raw handle all resolve to null afterwards.
    eng::ObjRef roomRef(room), boyRef(boy);
    eng::Ref<TestRecorder> boyRec(boy->getComponent<TestRecorder>());
    other->react = [&](TestRecorder&, const std::string& hook) {
        if (hook != "update") return;
        world.destroy(room);
        // Still there for the rest of the frame, but no longer found by path.
        note(std::string("room resolves ") + (roomRef ? "yes" : "no"));
        note(std::string("path finds ") + (world.findByPath("room/boy") ? "yes" : "no"));
    };
    step();
    EXPECT_EQ(takeJournal(), (Lines{"boy.update", "other.update", "room resolves yes", "path finds no",
                                    "other.lateUpdate", "boy.onDisable", "boy.onDestroy"}));
    EXPECT_FALSE(roomRef);
    EXPECT_FALSE(boyRef);
    EXPECT_EQ(boyRec.get(), nullptr);
    EXPECT_EQ(world.get(boyRef.h), nullptr);
    EXPECT_EQ(world.roots().size(), 1u);
}

// Old and new handle share an index, so something besides the index has to tell them apart.
// Otherwise a stale reference would quietly reach the wrong object.
TEST_F(LifecycleTest, HandlesOfAFreedSlotDoNotResolveToItsNextOccupant) {
    GameObject* a = world.createObject("a");
    eng::Handle old = a->handle();
    world.destroyImmediate(a);
    GameObject* b = world.createObject("b");
    EXPECT_EQ(b->handle().index, old.index);  // the slot is reused
    EXPECT_EQ(world.get(old), nullptr);
    EXPECT_EQ(world.get(b->handle()), b);
}

// The pass that carries out destroys must also pick up requests made by the hooks it runs, or b
// would live on into the next frame. There is no a.start, because a was marked before its first
// frame, while b was still alive when starts ran.
TEST_F(LifecycleTest, DestroyRequestedWhileDestroyingHappensInTheSameFrame) {
    GameObject* a = world.createObject("a");
    GameObject* b = world.createObject("b");
    a->addComponent<TestRecorder>()->react = [&](TestRecorder&, const std::string& hook) {
        if (hook == "onDestroy") world.destroy(b);
    };
    b->addComponent<TestRecorder>();
    eng::ObjRef bRef(b);
    takeJournal();
    world.destroy(a);
    step();
    EXPECT_EQ(takeJournal(), (Lines{"b.start", "a.onDisable", "a.onDestroy", "b.onDisable", "b.onDestroy"}));
    EXPECT_FALSE(bRef);
}

// The old scene's objects are gone before the new ones wake, and listeners hear of the load after
// onEnable but before start. The keeper writes no line at all during the switch: it is neither
// disabled nor woken again.
TEST_F(LifecycleTest, SceneLoadKeepsObjectsMarkedToSurviveAndDestroysTheRest) {
    files["scenes/first.json"] = R"({"scene": "first", "objects": [
        {"name": "old", "components": [{"type": "TestRecorder"}]}]})";
    files["scenes/second.json"] = R"({"scene": "second", "objects": [
        {"name": "new", "components": [{"type": "TestRecorder"}]}]})";
    GameObject* keeper = world.createObject("keeper");
    keeper->addComponent<TestRecorder>();
    keeper->dontDestroyOnLoad = true;
    world.scenes().loadScene("first");
    step();
    eng::ObjRef oldRef(world.findByPath("old"));
    ASSERT_TRUE(oldRef);
    takeJournal();

    auto sub = world.scenes().sceneLoaded().subscribe([](const std::string& s) { note("loaded " + s); });
    world.scenes().loadScene("second");
    // loadScene only files a request; the world reports busy until the next frame carries it out.
    EXPECT_TRUE(world.busy());
    step();
    EXPECT_EQ(takeJournal(), (Lines{"old.onDisable", "old.onDestroy", "new.awake", "new.onEnable", "loaded second",
                                    "new.start"}));
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(world.findByPath("keeper"), keeper);
    EXPECT_NE(world.findByPath("new"), nullptr);
    EXPECT_EQ(world.scenes().activeScene(), "second");
    sub.dispose();
}

// "Nope" is no known component type, so compiling the scene fails. "stay" is not marked to survive
// a load, so finding it afterwards shows that nothing is torn down before the new scene has
// compiled. The failure is one log line with file and position.
TEST_F(LifecycleTest, SceneThatCannotBeCompiledLeavesTheWorldAsItWas) {
    files["scenes/broken.json"] = R"({"scene": "broken", "objects": [{"name": "x", "components": [{"type": "Nope"}]}]})";
    GameObject* stay = world.createObject("stay");
    world.scenes().loadScene("broken");
    step();
    EXPECT_EQ(world.findByPath("stay"), stay);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("Scene 'broken' cannot be loaded: scenes/broken.json:1:"), std::string::npos) << logs[0];
}

// A path starts at a root, so "SafeArea" alone finds nothing, and an empty path gives null.
// GameObject::find starts below the object it is called on. Paths reach inactive objects; findAll
// leaves them out unless called with true, hence 1 against 2.
TEST_F(LifecycleTest, ObjectsAreFoundByPathNameAndType) {
    GameObject* panel = world.createObject("Panel");
    GameObject* safe = world.createObject("SafeArea", panel);
    GameObject* hint = world.createObject("HintPanel", safe);
    hint->addComponent<TestRecorder>();
    GameObject* hidden = world.createObject("Hidden", safe);
    hidden->addComponent<TestRecorder>();
    hidden->setActive(false);

    struct Case {
        const char* path;
        GameObject* want;
    } cases[] = {{"Panel/SafeArea/HintPanel", hint}, {"Panel/SafeArea", safe}, {"Panel", panel},
                 {"Panel/SafeArea/Hidden", hidden}, {"Panel/Nope", nullptr}, {"SafeArea", nullptr},
                 {"", nullptr}};
    for (auto& c : cases) EXPECT_EQ(world.findByPath(c.path), c.want) << c.path;
    EXPECT_EQ(panel->find("SafeArea/HintPanel"), hint);
    EXPECT_EQ(hint->path(), "Panel/SafeArea/HintPanel");

    EXPECT_EQ(world.findByName("HintPanel"), hint);
    EXPECT_EQ(world.findByName("Hidden"), nullptr);  // by name finds active objects only
    EXPECT_EQ(world.findAll<TestRecorder>().size(), 1u);
    EXPECT_EQ(world.findAll<TestRecorder>(true).size(), 2u);
    EXPECT_EQ(world.findFirst<TestRecorder>(), hint->getComponent<TestRecorder>());
    EXPECT_EQ(panel->getComponentInChildren<TestRecorder>(), hint->getComponent<TestRecorder>());
}

// Moving an object can change whether it is active in the hierarchy without touching its own flag,
// and the hooks follow at once, with no frame in between. A null parent makes it a root again,
// placed last.
TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    GameObject* shelf = world.createObject("shelf");
    shelf->setActive(false);
    GameObject* cup = world.createObject("cup");
    cup->addComponent<TestRecorder>();
    takeJournal();
    cup->setParent(shelf);
    EXPECT_FALSE(cup->activeInHierarchy());
    cup->setParent(nullptr);
    EXPECT_EQ(takeJournal(), (Lines{"cup.onDisable", "cup.onEnable"}));
    EXPECT_EQ(world.roots().back(), cup);
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndRemapsReferencesInsideTheCopy) {
    GameObject* outside = world.createObject("outside");
    outside->addComponent<eng::Button>();
    GameObject* root = world.createObject("crate");
    GameObject* lid = world.createObject("lid", root);
    auto* lidButton = lid->addComponent<eng::Button>();
    GameObject* hinge = world.createObject("hinge", root);
    auto* rec = hinge->addComponent<TestRecorder>();
    rec->count = 7;
    // References of each kind are set up: to an object, to a component, in a list and in a button
    // binding. Those to lid, hinge and the root must move to the copy, while the list entry for
    // "outside" must not.
    rec->other = eng::ObjRef(lid);
    rec->button = eng::Ref<eng::Button>(lidButton);
    rec->targets = {eng::ObjRef(root), eng::ObjRef(outside)};
    lidButton->onClickBindings.push_back({eng::ObjRef(hinge), "ping", {}});
    hinge->rect.anchoredPosition = {5, 6};
    takeJournal();

    GameObject* copy = world.instantiate(*root, nullptr);
    ASSERT_NE(copy, root);
    GameObject* cLid = copy->find("lid");
    GameObject* cHinge = copy->find("hinge");
    ASSERT_TRUE(cLid && cHinge);
    auto* c = cHinge->getComponent<TestRecorder>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->count, 7);
    EXPECT_EQ(c->other.get(), cLid);
    EXPECT_EQ(c->button.get(), cLid->getComponent<eng::Button>());
    ASSERT_EQ(c->targets.size(), 2u);
    EXPECT_EQ(c->targets[0].get(), copy);
    EXPECT_EQ(c->targets[1].get(), outside);  // outside the copy: unchanged
    EXPECT_EQ(cHinge->rect.anchoredPosition, (eng::Vec2{5, 6}));
    EXPECT_EQ(takeJournal(), (Lines{"hinge.awake", "hinge.onEnable"}));

    cLid->getComponent<eng::Button>()->click();  // the copied binding calls the copy
    EXPECT_EQ(takeJournal(), Lines{"hinge.ping"});
    EXPECT_EQ(rec->other.get(), lid);  // the original is untouched
}

// One frame has to show every phase, so each leaves a mark in the journal. Work is queued before
// the single step, and the expected list reads as the order itself; moving a phase in the frame
// loop breaks this test.
TEST_F(LifecycleTest, FrameRunsItsPhasesInTheDocumentedOrder) {
    files["scenes/order.json"] = R"({"scene": "order",
      "animations": {"orderAnim": {"states": {"only": {"length": 1, "events": [{"t": 0, "method": "say", "arg": "event"}]}}}},
      "objects": [
        {"name": "probe", "rect": {"fill": true}, "look": {"color": "#ffffff"},
         "components": [{"type": "TestRecorder", "frames": true}, {"type": "TestPointerProbe"},
                        {"type": "Animator", "controller": "orderAnim"}]},
        {"name": "doomed", "components": [{"type": "TestRecorder"}]}]})";
    world.scenes().loadScene("order");
    // Queued before the scene exists. The click still reaches "probe", because input is handled
    // after the load and the starts of the same frame.
    world.events().pointerDown({540, 960});
    world.events().pointerUp({540, 960});
    auto loaded = world.scenes().sceneLoaded().subscribe([](const std::string&) { note("loaded"); });
    world.scheduler().after(nullptr, 1, [] { note("timer"); });
    auto routine = []() -> eng::Routine {
        // Far shorter than the step of 1/60 second, so the wait is over within the one frame; the
        // tween below uses the same delay.
        co_await eng::WaitSeconds{0.001f};
        note("routine");
    };
    world.scheduler().start(nullptr, routine());
    world.tweens().play(eng::delayedCall(0.001f, [] { note("tween"); }));
    // "probe" exists only once the scene has loaded, so its reaction is attached from a listener.
    // Asking for the destroy in lateUpdate, the last hook phase, shows that destroys still follow
    // in the same frame.
    world.scenes().sceneLoaded().subscribe([this](const std::string&) {
        world.findByPath("probe")->getComponent<TestRecorder>()->react = [this](TestRecorder&, const std::string& h) {
            if (h == "lateUpdate") world.destroy(world.findByPath("doomed"));
        };
    });
    step();
    EXPECT_EQ(takeJournal(), (Lines{"probe.awake", "probe.onEnable", "doomed.awake", "doomed.onEnable",  // load
                                    "loaded",                                                        // listeners
                                    "probe.start", "doomed.start",                                   // starts
                                    "probe.click",                                                   // input
                                    "probe.update",                                                  // update
                                    "routine", "timer",                                              // routines, timers
                                    "probe.say event", "tween",                                      // animators, tweens
                                    "probe.lateUpdate",                                              // late update
                                    "doomed.onDisable", "doomed.onDestroy"}));                       // destroys
    loaded.dispose();
}

}  // namespace
}  // namespace enginetest
