// Pointer events and hit testing: taps, the drag threshold, drag order, draw order and blockers.
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "tests/engine/engine_test_support.h"

namespace enginetest {
namespace {

using eng::GameObject;
using eng::Vec2;

// Feeds finger positions straight into the world's event system and checks which objects answer.
// Objects made by probe write a journal line for the pointer events they receive; tap and drag
// turn a gesture into down, move and up calls with frame steps, and takeJournal then hands over
// the lines and empties the list for the next check. Hit testing is also asked directly through
// raycast. Later tests put buttons in place of probes and follow a tap into bindings, subscribers
// and methods called by name.
class PointerEventsTest : public EngineTest {
protected:
    // The centre counts from the parent's top-left corner: {300, 300} in a 600x600 parent centred
    // at (540, 960), whose corner is at (240, 660), lands on (540, 960) again.
    GameObject* probe(const std::string& name, Vec2 center, Vec2 size = {200, 200}, GameObject* parent = nullptr) {
        GameObject* o = box(name, center, size, parent);
        o->addComponent<TestPointerProbe>();
        return o;
    }
    // Down and up reach the event system in the same frame; the one step comes after both.
    void tap(Vec2 p) {
        world.events().pointerDown(p);
        world.events().pointerUp(p);
        step();
    }
    // Down at `from`, moves through `path`, up at the last point; one frame per input.
    void drag(Vec2 from, std::initializer_list<Vec2> path) {
        world.events().pointerDown(from);
        step();
        // Starting from the down point lets an empty path release where the finger went down.
        Vec2 last = from;
        for (Vec2 p : path) {
            world.events().pointerMove(p);
            step();
            last = p;
        }
        world.events().pointerUp(last);
        step();
    }
};

TEST_F(PointerEventsTest, TapReachesTheObjectUnderTheFinger) {
    probe("left", {200, 500});
    probe("right", {800, 500});
    // left covers x 100 to 300 and right x 700 to 900, both y 400 to 600, so these taps are off
    // centre but inside, and x 500 lies in neither.
    tap({210, 480});
    tap({790, 520});
    tap({500, 500});  // between them
    EXPECT_EQ(takeJournal(), (Lines{"left.click", "right.click"}));
}

TEST_F(PointerEventsTest, ReleaseOverAnotherObjectIsNotATap) {
    probe("left", {200, 500});
    probe("right", {800, 500});
    // The 600 units between the two centres stay below this, so the release is judged as a
    // possible tap and fails only because it lands on another object.
    world.events().dragThreshold = 10000;  // never a drag
    drag({200, 500}, {{800, 500}});
    EXPECT_EQ(takeJournal(), Lines{});
}

TEST_F(PointerEventsTest, DragBeginsOnlyPastTheThresholdWhichCanChangeAtRunTime) {
    probe("token", {500, 500}, {400, 400});
    // The threshold measures the distance from the down point, not the path travelled: the moves
    // end 5 and 8 away, while the path adds up to about 14.
    drag({500, 500}, {{505, 500}, {500, 508}});  // under the default 10
    EXPECT_EQ(takeJournal(), Lines{"token.click"});

    world.events().dragThreshold = 50;
    drag({500, 500}, {{530, 500}, {500, 540}});  // under 50
    EXPECT_EQ(takeJournal(), Lines{"token.click"});
    // The first move is 30 away and reports nothing; the second is 60 away and starts the drag,
    // hence a single drag line.
    drag({500, 500}, {{530, 500}, {500, 560}});
    // token spans 300 to 700 both ways, so the release is over token itself and it receives its
    // own drop. A gesture that became a drag gives no click.
    EXPECT_EQ(takeJournal(), (Lines{"token.beginDrag", "token.drag", "token.drop from token", "token.endDrag"}));
}

TEST_F(PointerEventsTest, DragRunsBeginDragDropAndEndInOrder) {
    probe("item", {200, 1500}, {150, 150});
    probe("door", {800, 500}, {300, 300});
    // The first move is already 30 away, past the default threshold, so it yields both beginDrag
    // and a drag line, and three moves make three drag lines. The release is inside door, and the
    // drop comes before endDrag.
    drag({200, 1500}, {{230, 1500}, {500, 1000}, {800, 500}});
    EXPECT_EQ(takeJournal(), (Lines{"item.beginDrag", "item.drag", "item.drag", "item.drag", "door.drop from item",
                                    "item.endDrag"}));
    EXPECT_FALSE(world.events().dragging());
}

TEST_F(PointerEventsTest, DropOnNothingStillEndsTheDrag) {
    probe("item", {200, 1500}, {150, 150});
    drag({200, 1500}, {{600, 200}});
    EXPECT_EQ(takeJournal(), (Lines{"item.beginDrag", "item.drag", "item.endDrag"}));
}

TEST_F(PointerEventsTest, EventsBubbleToTheNearestHandlerAbove) {
    GameObject* panel = probe("panel", {540, 960}, {800, 800});
    // The panel's corner is at (140, 560), so the label's centre is (540, 960), just where the tap
    // goes. The label is hit first, and the click climbs to the panel.
    GameObject* label = box("label", {400, 400}, {100, 100}, panel);  // an image without a handler
    (void)label;
    tap({540, 960});
    EXPECT_EQ(takeJournal(), Lines{"panel.click"});
}

TEST_F(PointerEventsTest, HitTestingTakesTheTopmostInDrawOrder) {
    // Root sort order decides between roots; among siblings the later one draws on top.
    GameObject* high = probe("high", {540, 960}, {300, 300});
    // This lifts high above low although low is created later; the -1 further down puts it
    // beneath.
    high->sortOrder = 5;
    GameObject* low = probe("low", {540, 960}, {600, 600});
    GameObject* under = probe("under", {300, 300}, {200, 200}, low);
    GameObject* over = probe("over", {300, 300}, {200, 200}, low);

    // low covers (240, 660) to (840, 1260) and high (390, 810) to (690, 1110). So (340, 960) and
    // (300, 700) meet only low, while (600, 1100) is still inside high. under and over share one
    // place, which high hides at first.
    struct Case {
        Vec2 at;
        GameObject* want;
    } cases[] = {{{540, 960}, high}, {{540 - 200, 960}, low}, {{600, 1100}, high},
                 {{300, 700}, low}, {{100, 100}, nullptr}};
    for (auto& c : cases) EXPECT_EQ(world.events().raycast(c.at), c.want) << c.at.x << "," << c.at.y;

    // From here each change takes the current winner out of the running, and the ray falls to the
    // next one down: over, under, low, then high.
    high->sortOrder = -1;
    EXPECT_EQ(world.events().raycast({540, 960}), over);
    over->setActive(false);
    EXPECT_EQ(world.events().raycast({540, 960}), under);
    under->getComponent<eng::Image>()->raycastTarget = false;
    EXPECT_EQ(world.events().raycast({540, 960}), low);
    low->getComponent<eng::Image>()->enabled = false;  // not drawn: not hit either
    EXPECT_EQ(world.events().raycast({540, 960}), high);
}

TEST_F(PointerEventsTest, HitTestingFollowsTurnedAndScaledParents) {
    GameObject* frame = box("frame", {540, 960}, {600, 300});
    // The uneven scale together with the child's own turn skews the inner rectangle, so a test
    // against upright bounds would give wrong answers at its edges.
    frame->rect.rotation = 90;
    frame->rect.localScale = {1.5f, 0.5f};
    GameObject* inner = box("inner", {100, 50}, {80, 40}, frame);
    inner->rect.rotation = -30;
    inner->rect.pivot = {0, 1};
    // Every point of a grid over the canvas hits `inner` exactly where its own test says it lies.
    int inside = 0;
    for (float x = 0; x <= 1080; x += 12)
        for (float y = 0; y <= 1920; y += 12) {
            GameObject* hit = world.events().raycast({x, y});
            bool onInner = inner->containsWorldPoint({x, y});
            bool onFrame = frame->containsWorldPoint({x, y});
            // A child is drawn over its parent, so inner wins where both contain the point. The
            // grid has 91 x 161 points, and ASSERT stops at the first mismatch instead of printing
            // thousands.
            ASSERT_EQ(hit, onInner ? inner : onFrame ? frame : nullptr) << x << "," << y;
            inside += onInner;
        }
    // Guards against a loop that agrees only because inner is never met. Its area is 80 x 40 x 1.5
    // x 0.5 = 2400, about 16 grid cells of 144.
    EXPECT_GT(inside, 5);
}

TEST_F(PointerEventsTest, CanvasGroupThatDoesNotBlockRaycastsLetsTapsThrough) {
    probe("floor", {540, 960}, {1080, 1920});
    GameObject* overlay = probe("overlay", {540, 960}, {600, 600});
    // The group sits on overlay but governs inner as well: with blocksRaycasts off, the tap passes
    // both and reaches floor.
    auto* group = overlay->addComponent<eng::CanvasGroup>();
    probe("inner", {300, 300}, {100, 100}, overlay);

    tap({540, 960});
    group->blocksRaycasts = false;
    tap({540, 960});
    group->blocksRaycasts = true;
    group->interactable = false;  // still hit: the probe is no button
    tap({540, 960});
    EXPECT_EQ(takeJournal(), (Lines{"inner.click", "floor.click", "inner.click"}));
}

TEST_F(PointerEventsTest, FullScreenBlockerOnTopSwallowsTaps) {
    probe("button", {540, 960});
    GameObject* blocker = box("blocker", {540, 960}, {1080, 1920});
    // The blocker has an image but no handler. Being hit is enough to stop the tap, since the
    // search climbs its parents and does not go on to objects behind it.
    blocker->sortOrder = 100;
    tap({540, 960});
    EXPECT_EQ(takeJournal(), Lines{});
    blocker->setActive(false);
    tap({540, 960});
    EXPECT_EQ(takeJournal(), Lines{"button.click"});
}

TEST_F(PointerEventsTest, ButtonTapCallsSceneBindingsInOrderWithTheirArguments) {
    files["scenes/panel.json"] = R"({"scene": "panel", "objects": [
        {"name": "target", "components": [{"type": "TestRecorder"}]},
        {"name": "ok", "rect": {"size": [300, 100]}, "look": {"color": "#00ff00"},
         "components": [{"type": "Button", "onClick": [
            {"target": "target", "method": "setCount", "arg": 3},
            {"target": "target", "method": "ping"},
            {"target": "target", "method": "setAmount", "arg": 2},
            {"target": "target", "method": "say", "arg": "hello"},
            {"target": "target", "method": "setFlag", "arg": true}]}]}]})";
    world.scenes().loadScene("panel");
    step();
    auto* button = world.findByPath("ok")->getComponent<eng::Button>();
    auto sub = button->onClick().subscribe([](const eng::Unit&) { note("subscriber"); });
    // Drops the lines written while the scene was loading, so that the next check sees the tap
    // alone.
    takeJournal();

    tap({540, 960});
    // Bindings run in the order of the scene file, and code subscribers come after them. The
    // integer 2 reaches setAmount as a float.
    EXPECT_EQ(takeJournal(), (Lines{"target.setCount 3", "target.ping", "target.setAmount 2.000000", "target.say hello",
                                    "target.setFlag true", "subscriber"}));

    button->interactable = false;
    tap({540, 960});
    // Switched back on so that the second tap is stopped by the group alone.
    button->interactable = true;
    world.findByPath("ok")->addComponent<eng::CanvasGroup>()->interactable = false;
    tap({540, 960});
    EXPECT_EQ(takeJournal(), Lines{});
    sub.dispose();
}

TEST_F(PointerEventsTest, BindingsThatLeadBackToTheirOwnButtonRunOnce) {
    GameObject* a = world.createObject("a");
    GameObject* b = world.createObject("b");
    a->addComponent<TestRecorder>();
    b->addComponent<TestRecorder>();
    auto* ba = a->addComponent<eng::Button>();
    auto* bb = b->addComponent<eng::Button>();
    // The loop is a, b, a: a pings and clicks b, b pings and clicks a, and that second click on a
    // is refused and logged while the first is still running.
    ba->onClickBindings = {{eng::ObjRef(a), "ping", {}}, {eng::ObjRef(b), "click", {}}};
    bb->onClickBindings = {{eng::ObjRef(b), "ping", {}}, {eng::ObjRef(a), "click", {}}};
    takeJournal();
    ba->click();
    EXPECT_EQ(takeJournal(), (Lines{"a.ping", "b.ping"}));
    EXPECT_EQ(logs, Lines{"Button.click: a was clicked again by its own bindings; ignored"});
    ba->click();  // and it still works afterwards
    EXPECT_EQ(takeJournal(), (Lines{"a.ping", "b.ping"}));
}

TEST_F(PointerEventsTest, MethodsAreCalledByNameWithArgumentsThatFit) {
    auto* rec = world.createObject("r")->addComponent<TestRecorder>();
    takeJournal();
    // An integer fits a float parameter, but 1.5 does not fit an integer one, nor a number a text.
    // A refused call returns false and leaves no journal line, so eight cases give five lines.
    struct Case {
        const char* method;
        eng::Arg arg;
        bool called;
    } cases[] = {{"ping", {}, true},          {"setCount", 4, true},     {"setCount", 1.5f, false},
                 {"setAmount", 2, true},      {"say", std::string("x"), true}, {"say", 3, false},
                 {"setFlag", false, true},    {"nothing", {}, false}};
    for (auto& c : cases) EXPECT_EQ(rec->invoke(c.method, c.arg), c.called) << c.method;
    EXPECT_EQ(takeJournal(), (Lines{"r.ping", "r.setCount 4", "r.setAmount 2.000000", "r.say x", "r.setFlag false"}));
}

TEST_F(PointerEventsTest, AButtonHearsTheFingerGoDownEvenWhenNoTapFollows) {
    GameObject* o = box("cell", {500, 500}, {200, 200});
    auto* b = o->addComponent<eng::Button>();
    int downs = 0, clicks = 0;
    b->onDown().subscribe(o->getComponent<eng::Image>(), [&](const eng::Unit&) { ++downs; });
    b->onClick().subscribe(o->getComponent<eng::Image>(), [&](const eng::Unit&) { ++clicks; });
    world.events().pointerDown({500, 500});
    step();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0);
    // The cell ends at 600 both ways, so the finger is released outside it.
    world.events().pointerMove({900, 900});  // slides off: no tap
    world.events().pointerUp({900, 900});
    step();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0);
    // A button that is not interactable stays silent on the press too, not just on the tap.
    b->interactable = false;
    tap({500, 500});
    EXPECT_EQ(downs, 1);
}

// A tall screen's canvas is taller: what is anchored to the bottom goes down with the edge and is
// hit there, a centred frame keeps its place in the middle, and the finger still meets nothing past
// the edge.
TEST_F(PointerEventsTest, ATallCanvasKeepsBottomAnchoredObjectsAtTheEdgeAndHitsThemThere) {
    EXPECT_FLOAT_EQ(eng::World::canvasHeightFor(540, 960), 1920);
    // The canvas is 1080 wide, so the height is 1080 x 1170 / 540 = 2340. The same sum for
    // 1200x960 gives 864, which is raised to 1920.
    EXPECT_FLOAT_EQ(eng::World::canvasHeightFor(540, 1170), 2340);
    EXPECT_FLOAT_EQ(eng::World::canvasHeightFor(1200, 960), 1920);  // wider: bars at the sides instead
    world.setCanvasHeight(2340);
    GameObject* bar = world.createObject("bar");
    // Both anchors lie on the canvas's bottom edge and the pivot is the bar's own bottom, so the
    // bar spans the full width from y 2110 to 2340.
    bar->rect.anchorMin = {0, 1};
    bar->rect.anchorMax = {1, 1};
    bar->rect.pivot = {0.5f, 1};
    bar->rect.sizeDelta = {0, 230};
    bar->addComponent<TestPointerProbe>();
    bar->addComponent<eng::Image>();
    GameObject* frame = world.createObject("frame");
    frame->rect.sizeDelta = {1080, 1920};  // centred, as the stages are
    GameObject* inFrame = probe("inFrame", {540, 100}, {200, 200}, frame);
    step();
    EXPECT_FLOAT_EQ(bar->worldBounds().y, 2340 - 230);
    EXPECT_FLOAT_EQ(inFrame->worldBounds().y, 210);  // (2340 - 1920) / 2 above the frame's own 0
    // The taps fall inside the bar, on the centre of inFrame (210 + 100), and one unit below the
    // canvas.
    tap({540, 2300});
    tap({540, 310});
    tap({540, 2341});
    EXPECT_EQ(takeJournal(), (Lines{"bar.click", "inFrame.click"}));
    world.setCanvasHeight(1000);  // never shorter than the 9:16 canvas
    EXPECT_FLOAT_EQ(world.canvasSize().y, 1920);
}

}  // namespace
}  // namespace enginetest
