// The animator: parameters, transitions, clip tracks, events crossed by frames, state behaviours.
#include "engine/anim/animator.h"
#include "tests/engine/engine_test_support.h"

namespace enginetest {
namespace {

using eng::Animator;

// All event and key times are multiples of 0.25, so frames of 0.125 land on them exactly. The run
// clip holds two events at 0.5 to show that equal times keep their authored order, and its last
// event sits at the clip's very end, where the atEnd transition also happens. The transitions from
// "any" have no way back except through beat's atEnd, which leads to idle.
constexpr const char* kDoorScene = R"({"scene": "door",
  "animations": {
    "door": {
      "parameters": {"go": "trigger", "open": "bool", "pulse": "trigger"},
      "entry": "idle",
      "states": {
        "idle": {"loop": true, "length": 1, "events": [{"t": 0.5, "method": "say", "arg": "idle half"}]},
        "run": {"length": 1,
                "tracks": [{"path": "leaf", "prop": "pos", "keys": [[0, [0, 0]], [1, [100, 0]]]},
                           {"path": "leaf", "prop": "active", "keys": [[0, true], [0.75, false]]}],
                "events": [{"t": 0.25, "method": "setCount", "arg": 1}, {"t": 0.5, "method": "setCount", "arg": 2},
                           {"t": 0.5, "method": "say", "arg": "half"}, {"t": 1, "method": "setCount", "arg": 3}],
                "behaviours": [{"type": "TestEntryProbe", "say": "run"}]},
        "opened": {"loop": true, "length": 2, "behaviours": [{"type": "TestEntryProbe", "say": "opened"}]},
        "beat": {"loop": true, "length": 0.5, "events": [{"t": 0.25, "method": "say", "arg": "beat"}]}
      },
      "transitions": [
        {"from": "idle", "to": "run", "trigger": "go"},
        {"from": "run", "to": "idle", "atEnd": true},
        {"from": "any", "to": "opened", "bool": "open"},
        {"from": "any", "to": "beat", "trigger": "pulse"},
        {"from": "beat", "to": "idle", "atEnd": true}]}},
  "objects": [{"name": "door", "components": [{"type": "Animator", "controller": "door"}, {"type": "TestRecorder"}],
               "children": [{"name": "leaf"}]}]})";

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        // The text has to be in the map before loadScene, because the loader reads scene files
        // from there.
        files["scenes/door.json"] = kDoorScene;
        world.scenes().loadScene("door");
        // A frame of zero length lets the scene come up without moving idle's clock, so every test
        // starts with the state time at 0.
        step(1, 0);
        anim = world.findByPath("door")->getComponent<Animator>();
        ASSERT_NE(anim, nullptr);
        ASSERT_TRUE(anim->hasController());
        // Drops whatever the recorder wrote while the scene came up, so the tests compare only
        // their own lines.
        takeJournal();
    }
    static constexpr float kDt = 0.125f;  // exact in binary, so clip times land on event times
    // Points at a component of the loaded scene and does not own it. The test that destroys the
    // door must not use it afterwards.
    Animator* anim = nullptr;
};

// Follows one full round trip from idle through run to idle. The frame that takes a transition
// enters the new state at time 0 and does not advance it, so the clip needs eight more frames of
// 0.125 to reach its length of 1.
TEST_F(AnimatorTest, TriggerPlaysTheClipItsEventsFireOnceEachAndItReturnsAtTheEnd) {
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_FALSE(world.busy());
    anim->setTrigger("go");
    EXPECT_TRUE(world.busy());
    step(1, kDt);
    EXPECT_EQ(anim->currentState(), "run");
    EXPECT_EQ(takeJournal(), Lines{"entry run"});

    // Four frames bring run to 0.5, halfway between the keys at x 0 and x 100, hence 50.
    step(4, kDt);
    EXPECT_EQ(world.findByPath("door/leaf")->rect.anchoredPosition, (eng::Vec2{50, 0}));
    EXPECT_TRUE(anim->busy());
    step(4, kDt);
    EXPECT_EQ(anim->currentState(), "idle");
    // The key at 0.75 switched the leaf off. Going back to idle does not restore it, since idle
    // has no track for it.
    EXPECT_FALSE(world.findByPath("door/leaf")->activeSelf());
    EXPECT_EQ(takeJournal(), (Lines{"door.setCount 1", "door.setCount 2", "door.say half", "door.setCount 3"}));
    EXPECT_FALSE(world.busy());

    step(4, kDt);  // idle loops: its half-way event
    step(8, kDt);
    EXPECT_EQ(takeJournal(), (Lines{"door.say idle half", "door.say idle half"}));
}

// One frame may cover several events, or several rounds of a loop, and still has to fire each
// crossing in time order.
TEST_F(AnimatorTest, LongFrameFiresEveryEventItCrossedInOrder) {
    anim->setTrigger("go");
    step(1, kDt);
    takeJournal();
    // The 4 seconds left over after run's end are not spent in idle, otherwise idle's own event
    // would appear in the journal too.
    step(1, 5);  // crosses the whole clip
    EXPECT_EQ(takeJournal(), (Lines{"door.setCount 1", "door.setCount 2", "door.say half", "door.setCount 3"}));
    EXPECT_EQ(anim->currentState(), "idle");

    // Idle starts from 0 here, so 3.25 seconds cross its event at 0.5, 1.5 and 2.5 and leave the
    // clock at 0.25 of the fourth round.
    step(1, 3.25f);  // a looping clip crossed three times over
    EXPECT_EQ(takeJournal(), (Lines{"door.say idle half", "door.say idle half", "door.say idle half"}));
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.25f);
}

TEST_F(AnimatorTest, JumpingToAStateFiresNoneOfTheEventsItSkips) {
    anim->setTrigger("go");
    step(3, kDt);  // run at 0.25
    EXPECT_EQ(takeJournal(), (Lines{"entry run", "door.setCount 1"}));
    // Leaves run at 0.25, before its events at 0.5 and 1. Unlike a transition, play uses up no
    // frame: the next four frames all count towards idle's 0.5.
    anim->play("idle");
    step(3, kDt);
    EXPECT_EQ(takeJournal(), Lines{});
    step(1, kDt);  // idle reaches 0.5
    EXPECT_EQ(takeJournal(), Lines{"door.say idle half"});
}

// The bool stays true for all eight frames, so a transition from "any" must not enter the state it
// is already in. The first frame enters and the other seven advance the clock to 0.875; a restart
// each frame would hold it at 0 and repeat the entry line.
TEST_F(AnimatorTest, BoolTransitionFromAnyStateEntersOnceAndLetsTheClipRun) {
    anim->setBool("open", true);
    EXPECT_TRUE(anim->getBool("open"));
    step(8, kDt);
    EXPECT_EQ(anim->currentState(), "opened");
    EXPECT_FLOAT_EQ(anim->stateTime(), 7 * kDt);
    EXPECT_EQ(takeJournal(), Lines{"entry opened"});
    EXPECT_FALSE(world.busy());

    anim->setBool("open", false);
    step(2, kDt);
    EXPECT_EQ(anim->currentState(), "opened");  // no transition back was authored
}

// A transition that needs a trigger as well as a bool waits for the trigger: the bool alone neither
// takes it nor keeps the animator busy (a stage at rest with its "miss" flag set settles).
class AnimatorGateTest : public EngineTest {};

TEST_F(AnimatorGateTest, TriggerGatedOnABoolWaitsForTheTrigger) {
    files["scenes/gate.json"] = R"({"scene": "gate",
      "animations": {"gate": {"parameters": {"start": "trigger", "miss": "bool"}, "entry": "idle",
        "states": {"idle": {"loop": true, "length": 1}, "clear": {"length": 1}, "caught": {"length": 1}},
        "transitions": [{"from": "any", "to": "clear", "trigger": "start", "bool": "miss", "value": false},
                        {"from": "any", "to": "caught", "trigger": "start", "bool": "miss", "value": true}]}},
      "objects": [{"name": "stage", "components": [{"type": "Animator", "controller": "gate"}]}]})";
    // This fixture does not load the door scene, so the test loads its own after putting the text
    // in the map.
    world.scenes().loadScene("gate");
    step(1, 0);
    Animator* a = world.findByPath("stage")->getComponent<Animator>();
    ASSERT_NE(a, nullptr);
    step(4, 0.125f);
    EXPECT_EQ(a->currentState(), "idle");
    EXPECT_FALSE(world.busy());
    // With the bool set, the second transition lacks nothing but its trigger, yet the world must
    // still count as settled.
    a->setBool("miss", true);
    step(2, 0.125f);
    EXPECT_EQ(a->currentState(), "idle");
    EXPECT_FALSE(world.busy());
    // Both transitions wait for the same trigger, and the value of the bool decides between them:
    // true leads to caught, false would lead to clear.
    a->setTrigger("start");
    EXPECT_TRUE(world.busy());
    step(1, 0.125f);
    EXPECT_EQ(a->currentState(), "caught");
}

// A looping state has no last frame of its own, so atEnd means the end of a round. After the
// entering frame, three frames give 0.375 and the fourth reaches 0.5, where idle takes over
// instead of a second round.
TEST_F(AnimatorTest, AtEndOfALoopingStateTransitionsWhenTheLoopCompletes) {
    anim->setTrigger("pulse");
    step(1, kDt);
    EXPECT_EQ(anim->currentState(), "beat");
    step(3, kDt);  // 0.375 into a 0.5 clip
    EXPECT_EQ(anim->currentState(), "beat");
    step(1, kDt);
    EXPECT_EQ(anim->currentState(), "idle");
    EXPECT_EQ(takeJournal(), Lines{"door.say beat"});
}

TEST_F(AnimatorTest, TriggerIsConsumedByItsTransitionAndUnknownParametersAreLogged) {
    anim->setTrigger("go");
    step(1, kDt);
    step(8, kDt);  // back in idle: the trigger was used up, so no second run
    step(1, kDt);
    EXPECT_EQ(anim->currentState(), "idle");

    // Setting an unknown parameter only logs a line naming the call, the parameter and the object.
    anim->setTrigger("nope");
    anim->setBool("nope", true);
    EXPECT_EQ(logs, (Lines{"Animator.SetTrigger: parameter 'nope' does not exist on door",
                           "Animator.SetBool: parameter 'nope' does not exist on door"}));
}

TEST_F(AnimatorTest, ResetTriggerCancelsAPendingTrigger) {
    anim->setTrigger("go");
    anim->resetTrigger("go");
    step(2, kDt);
    EXPECT_EQ(anim->currentState(), "idle");
}

// Both pauses start with run just entered at time 0, so a frame that slipped through would show in
// the state time.
TEST_F(AnimatorTest, PausedByTimeScaleAndByAnInactiveObject) {
    anim->setTrigger("go");
    step(1, kDt);
    world.clock().timeScale = 0;
    step(10, kDt);
    EXPECT_FLOAT_EQ(anim->stateTime(), 0);
    // The time scale goes back to 1 before the object is switched off, so the second check depends
    // on the inactive object alone.
    world.clock().timeScale = 1;
    anim->gameObject()->setActive(false);
    step(10, kDt);
    EXPECT_FLOAT_EQ(anim->stateTime(), 0);
    EXPECT_FALSE(world.busy());  // an inactive animator holds nothing back
    anim->gameObject()->setActive(true);
    step(2, kDt);
    EXPECT_FLOAT_EQ(anim->stateTime(), 2 * kDt);
}

// Uses the door controller that SetUp's scene brought in. The object needs its own child named
// leaf, because track paths are looked up below the animator's object.
TEST_F(AnimatorTest, AnimatorGivenItsControllerAfterAwakeStillPlays) {
    eng::GameObject* o = world.createObject("late");
    world.createObject("leaf", o);
    auto* late = o->addComponent<Animator>();
    EXPECT_FALSE(late->hasController());
    late->controller = "door";
    // The state changes within the call, before a frame runs, and four frames then reach 0.5 of
    // the clip.
    late->play("run");
    EXPECT_EQ(late->currentState(), "run");
    step(4, kDt);
    EXPECT_EQ(o->find("leaf")->rect.anchoredPosition, (eng::Vec2{50, 0}));
}

// Run stands at 0.125 when the door is destroyed, so its first event at 0.25 would come with the
// very next frame if the animator still ran.
TEST_F(AnimatorTest, EventsStopWhenTheAnimatorIsDestroyed) {
    anim->setTrigger("go");
    step(2, kDt);
    world.destroy(anim->gameObject());
    step(10, kDt);
    EXPECT_EQ(takeJournal(), (Lines{"entry run", "door.onDisable", "door.onDestroy"}));
}

}  // namespace
}  // namespace enginetest
