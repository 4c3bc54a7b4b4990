// Library clips: a state made from one has its tracks and length, with the state's own tracks,
// length and events beside them; a clip that is not there, or a fault inside one, is refused at
// its place.
#include "engine/anim/animator.h"
#include "engine/scene/scene_loader.h"
#include "tests/engine/engine_test_support.h"

namespace enginetest {
namespace {

// The shared clip covers three track situations: two properties on one child, and an empty path
// that means the object the clip is put on. Its event at 1.5 sets the shortest length a state
// using it may have.
const char* kWalk = R"({"length": 2,
  "tracks": [{"path": "man", "prop": "active", "keys": [[0, true]]},
             {"path": "man", "prop": "pos", "keys": [[0, [0, 0]], [1, [100, 0]]]},
             {"path": "", "prop": "alpha", "keys": [[0, 1], [2, 0]]}],
  "events": [{"t": 1.5, "method": "ping"}]})";

// Keeps the clip in the fixture's file map, so states can name it as walk_in without a file on
// disk.
class ClipLibraryTest : public EngineTest {
protected:
    void SetUp() override { files["clips/walk_in.json"] = kWalk; }
    // Compiles a scene whose controller "c" has the given states; the root holds the animator.
    std::shared_ptr<const eng::AnimController> compile(const std::string& states, std::vector<eng::SceneError>& errors) {
        // The states are spliced in after a plain idle state, so a caller passes the inner JSON
        // members without outer braces. The objects include both "man" and "hat/man", which gives
        // the clip's paths a target on the root as well as on the hat.
        std::string text = R"({"scene": "clips", "animations": {"c": {"entry": "idle", "states": {"idle": {"length": 1}, )" +
                           states + R"(}}}, "objects": [{"name": "root", "components": [
            {"type": "Animator", "controller": "c"}, {"type": "TestRecorder"}],
            "children": [{"name": "man"}, {"name": "hat", "children": [{"name": "man"}]}]}]})";
        auto tpl = loader().compileText(text, "clips.json", errors);
        // A scene that does not compile yields null, with the reasons in errors. Otherwise the
        // controller is fetched from the shared library under the name "c".
        return tpl ? eng::AnimationLibrary::instance().find("c") : nullptr;
    }
};

// Checks how the three sources merge. The clip brings three tracks; go's own "man" pos track takes
// the place of the clip's, and its "hat" track is added at the end, so there are four and not
// five.
TEST_F(ClipLibraryTest, AStateTakesTheClipAndAddsItsOwn) {
    std::vector<eng::SceneError> errors;
    auto c = compile(R"("go": {"clip": "walk_in", "length": 3,
        "tracks": [{"path": "man", "prop": "pos", "keys": [[0, [5, 5]]]}, {"path": "hat", "prop": "rot", "keys": [[0, 9]]}],
        "events": [{"t": 2.5, "method": "setCount", "arg": 1}]},
      "plain": {"clip": "walk_in"},
      "moved": {"clip": "walk_in", "clipOn": "hat"})",
                     errors);
    for (auto& e : errors) ADD_FAILURE() << e.text();
    ASSERT_TRUE(c);
    const auto& go = c->states[c->stateIndex("go")];
    // The state's length wins over the clip's 2, which also makes room for its own event at 2.5.
    EXPECT_EQ(go.length, 3);
    ASSERT_EQ(go.tracks.size(), 4u);
    EXPECT_EQ(go.tracks[0].path, "man");  // the clip's tracks first, in its order
    EXPECT_EQ(go.tracks[1].prop, eng::TrackProp::Pos);
    ASSERT_EQ(go.tracks[1].keys.size(), 1u);  // replaced by the state's own
    EXPECT_EQ(std::get<eng::Vec2>(go.tracks[1].keys[0].v), (eng::Vec2{5, 5}));
    EXPECT_EQ(go.tracks[2].prop, eng::TrackProp::Alpha);
    EXPECT_EQ(go.tracks[3].path, "hat");
    ASSERT_EQ(go.events.size(), 2u);
    EXPECT_EQ(go.events[0].method, "ping");
    EXPECT_EQ(go.events[1].method, "setCount");

    const auto& plain = c->states[c->stateIndex("plain")];
    EXPECT_EQ(plain.length, 2);
    EXPECT_EQ(plain.tracks.size(), 3u);
    // The clipOn path is put in front of each track path: "man" becomes "hat/man", and the empty
    // path becomes plain "hat".
    const auto& moved = c->states[c->stateIndex("moved")];
    ASSERT_EQ(moved.tracks.size(), 3u);
    EXPECT_EQ(moved.tracks[0].path, "hat/man");
    EXPECT_EQ(moved.tracks[2].path, "hat");
}

// Each case compiles a scene with one faulty state. Faults in how the state uses the clip are
// reported in the scene, while a fault written inside the clip is reported in the clip's own file.
TEST_F(ClipLibraryTest, FaultsAreRefusedWhereTheyAre) {
    // The expected columns count from the start of the spliced scene text. What precedes the
    // states is 91 characters and `"go": {"clip": ` adds 15, so the clip's value starts at column
    // 107. Changing the text in front of the states moves all of these columns.
    struct Case {
        const char* name;
        const char* states;
        const char* clipText;  // replaces walk_in.json when set
        const char* where;     // file:line:col: at pointer: expected ...
        // One fault gives one error, except where the clip is put on "nowhere": its three tracks
        // each miss their object, which makes three.
        size_t errors = 1;
    } cases[] = {
        {"unknown clip", R"("go": {"clip": "walk_out"})", nullptr,
         "clips.json:1:107: at /animations/c/states/go/clip: expected a clip of the clip library (\"walk_out\" is none)"},
        {"a name that is no file name", R"("go": {"clip": "../walk_in"})", nullptr,
         "clips.json:1:107: at /animations/c/states/go/clip: expected a clip of the clip library"},
        {"clipOn without a clip", R"("go": {"clipOn": "man", "length": 1})", nullptr,
         "clips.json:1:109: at /animations/c/states/go/clipOn: expected a \"clip\" beside it"},
        {"a length too short for the clip's event", R"("go": {"clip": "walk_in", "length": 1})", nullptr,
         "clips.json:1:128: at /animations/c/states/go/length: expected seconds >= 1.5"},
        {"a fault inside the clip", R"("go": {"clip": "walk_in"})",
         "{\"length\": 1,\n \"tracks\": [{\"path\": \"man\", \"prop\": \"size\", \"keys\": [[0, 1]]}]}",
         "clips/walk_in.json:2:37: at /tracks/0/prop: expected one of pos"},
        {"the clip's tracks miss their objects where it is put", R"("go": {"clip": "walk_in", "clipOn": "nowhere"})",
         nullptr,
         "clips.json:1:107: at /animations/c/states/go/clip: expected a path below the animator's object \"root\" "
         "(the clip's \"nowhere/man\" not found)",
         3},
        {"the clip's event has no method on the object", R"("go": {"clip": "walk_in"})",
         R"({"length": 1, "events": [{"t": 1, "method": "pong"}]})",
         "clips.json:1:107: at /animations/c/states/go/clip: expected a method of a component on \"root\" "
         "(the clip's \"pong\" is none)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for every case, so a clip text replaced by one case does not leak into the
        // next.
        files["clips/walk_in.json"] = c.clipText ? c.clipText : kWalk;
        // A new loader carries nothing over from the loader of the case before, which matters
        // because the same clip name stands for different texts.
        eng::SceneLoader fresh(TRICKHOUSE_TEST_FIXTURES);
        serveFiles(fresh);
        std::vector<eng::SceneError> errors;
        std::string text = R"({"scene": "clips", "animations": {"c": {"entry": "idle", "states": {"idle": {"length": 1}, )" +
                           std::string(c.states) + R"(}}}, "objects": [{"name": "root", "components": [
            {"type": "Animator", "controller": "c"}, {"type": "TestRecorder"}], "children": [{"name": "man"}]}]})";
        // The load must fail as a whole: a fault in one state gives no template, even though idle
        // is fine.
        EXPECT_FALSE(fresh.compileText(text, "clips.json", errors));
        ASSERT_FALSE(errors.empty());
        bool found = false;
        // Compares only the beginning of each message, so an expectation may stop early, as
        // "expected one of pos" does before the rest of the list.
        for (auto& e : errors) found = found || e.text().rfind(c.where, 0) == 0;
        EXPECT_TRUE(found) << errors[0].text();
        // The exact count catches follow-on errors that the search above would let pass.
        EXPECT_EQ(errors.size(), c.errors) << errors.back().text();
    }
}

}  // namespace
}  // namespace enginetest
