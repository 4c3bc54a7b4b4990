// Scene files: a valid fixture compiles and is cached; each defect injected into a copy of it is
// refused with an error naming file:line:col, the JSON path and what was expected.
#include <fstream>
#include <sstream>

#include "engine/scene/scene_loader.h"
#include "engine/ui/sprite_table.h"
#include "tests/engine/engine_test_support.h"
#include "trickhouse/build_paths.h"

namespace enginetest {
namespace {

using eng::SceneError;

// Compiles a scene made of three fixture files, then damaged copies of it, and checks both what
// the loader builds and how it reports what it refuses. SetUp reads the files into an in-memory
// set that the test's loader is served from, so a test can edit or clear them freely. defects
// lists the damage with the error it must cause, and one long test applies each entry to a clean
// copy with a new loader. Edits find their place by literal text, so rewording or respacing a
// fixture means updating the table as well.
const char* const kHall = "scenes/engine_hall.json";
const char* const kWing = "scenes/engine_hall_wing.json";
const char* const kCrate = "prefabs/engine_crate.json";

// Binary mode keeps the bytes as they are on disk, so offsets match line and column counts. A file
// that cannot be opened yields an empty text, which is reported with its name.
std::string readFixture(const std::string& rel) {
    std::ifstream in(std::string(TRICKHOUSE_TEST_FIXTURES) + "/" + rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_FALSE(ss.str().empty()) << "missing fixture " << rel;
    return ss.str();
}

// 1-based line and column of a byte offset (the fixtures are ASCII).
eng::SourcePos positionOf(const std::string& text, size_t offset) {
    eng::SourcePos p{1, 1};
    // A newline still belongs to the line it ends: in "ab\ncd" offset 2 is 1:3 and offset 3 is
    // 2:1. An offset past the end stops at the end.
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++p.line;
            p.col = 1;
        } else {
            ++p.col;
        }
    }
    return p;
}

// Only the first occurrence changes, so a snippet that recurs must carry enough text around it to
// hit the right place. The text is taken by value, and one without the snippet comes back
// unchanged with a failure noted.
std::string replaceOnce(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "fixture text not found: " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Builds a chain in which each object is the only child of the one before: (1, 2) gives n1 holding
// n2 holding last. The table puts (3, 60) in place of leaf, which is third in its chain below Hall
// and Door, so each number equals its depth and n49 is the first past the limit of 48.
std::string nestedObjects(int from, int to) {
    std::string s;
    for (int d = from; d <= to; ++d) s += "{\"name\": \"n" + std::to_string(d) + "\", \"children\": [";
    s += "{\"name\": \"last\"}";
    for (int d = from; d <= to; ++d) s += "]}";
    return s;
}

// An empty from means that to is the whole content of the file, which is how the cycle entry adds
// a file the fixture does not have.
struct Edit {
    std::string file, from, to;
};

// One kind of damage and the error it must produce. The place is worked out from the edited text,
// so the entries hold no line numbers that would go stale when a fixture grows.
struct Defect {
    std::string name;
    std::vector<Edit> edits;
    std::string file;      // the file the error must name
    // Left empty, the path is not checked; the syntax and depth entries do this.
    std::string pointer;   // the JSON path it must name
    std::string expected;  // part of what it says was expected
    // The first occurrence in the file counts. An unknown key is reported at its value: in
    // "cuont": 1, the point "1," moves the place 9 characters on, past the key.
    std::string context;   // unique text of the mutated file around the faulty value...
    // It has to occur within context, because the offset found there is added without a further
    // check.
    std::string point;     // ...and the part of it where the error must point ("" = context start)
    // Only the deep JSON entry sets it. Seven levels are open before the value of count (root,
    // objects, Hall, children, Door, components, recorder), and 193 after the first bracket is the
    // 194th, so 7 + 194 = 201.
    size_t shift = 0;      // characters after that
};

std::vector<Defect> defects() {
    // These paths count positions in the fixture's lists, so inserting an object or component
    // before them shifts the expected pointers.
    const std::string door = "/objects/0/children/0";
    // Index 0 of the door's components is the Animator and index 1 the recorder. The entry with a
    // second Animator also expects index 1, as the repeat is inserted before the recorder.
    const std::string rec = door + "/components/1";
    // Keys in these paths follow JSON Pointer, where a slash inside a name is written ~1; the
    // state "half/open" therefore shows up as half~1open.
    const std::string anim = "/animations/hallDoor/states/opening";
    return {
        {"unknown component type",
         {{kHall, R"({"type": "TestRecorder", "count")", R"({"type": "TestRecorderX", "count")"}},
         kHall, rec + "/type", "a known component type (\"TestRecorderX\" is unknown)", R"("TestRecorderX")", ""},
        {"unknown field",
         {{kHall, R"("count": 1,)", R"("cuont": 1,)"}},
         kHall, rec + "/cuont", "a field of TestRecorder (\"cuont\" is unknown; fields: tag, frames, count",
         R"("cuont": 1,)", "1,"},
        {"object without a name",
         {{kHall, R"({"name": "leaf"})", R"({"active": true})"}},
         kHall, door + "/children/0", "a field \"name\" (missing field)", R"({"active": true})", ""},
        {"component without a type",
         {{kHall, R"({"type": "Button", "onClick")", R"({"onClick")"}},
         kHall, "/objects/0/children/1/components/0/type", "(missing field type)", R"({"onClick")", ""},
        {"wrong value type",
         {{kHall, R"("count": 1,)", R"("count": "one",)"}},
         kHall, rec + "/count", "integer", R"("one")", ""},
        {"wrong type inside a list",
         {{kHall, R"(["Hall/Wing/Lamp", "/Hall"])", R"(["Hall/Wing/Lamp", 3])"}},
         kHall, rec + "/targets/1", "path of a scene object", R"(3])", ""},
        {"unknown object key",
         {{kHall, R"({"name": "Knob", )", R"({"name": "Knob", "colour": 1, )"}},
         kHall, "/objects/0/children/1/colour", "(\"colour\" is unknown)", R"("colour": 1)", "1"},
        {"name with a slash",
         {{kHall, R"({"name": "Knob", )", R"({"name": "Kn/ob", )"}},
         kHall, "/objects/0/children/1/name", "a non-empty name without '/'", R"("Kn/ob")", ""},
        {"unknown scene key",
         {{kHall, R"("scene": "engine_hall",)", R"("scene": "engine_hall", "objcts": [],)"}},
         kHall, "/objcts", "one of the scene keys scene, animations, objects", R"([],)", ""},
        {"dangling reference",
         {{kHall, R"("other": "Hall/Knob")", R"("other": "Hall/Knb")"}},
         kHall, rec + "/other", "(\"Hall/Knb\" not found)", R"("Hall/Knb")", ""},
        {"reference to an object without the component",
         {{kHall, R"("button": "Hall/Knob")", R"("button": "Hall/Wing")"}},
         kHall, rec + "/button", "path of an object with a Button (\"Hall/Wing\" has none)", R"("Hall/Wing")", ""},
        {"reference relative to the include's root",
         {{kWing, R"("other": "Switch")", R"("other": "Wing/Switch")"}},
         kWing, "/object/children/0/components/0/other", "(\"Wing/Switch\" not found)", R"("Wing/Switch")", ""},
        {"binding without a target",
         {{kHall, R"({"target": "Hall/Door", "method": "ping"})", R"({"target": null, "method": "ping"})"}},
         kHall, "/objects/0/children/1/components/0/onClick/0/target", "path of a scene object", "null", ""},
        {"binding to a method the target lacks",
         {{kHall, R"("method": "ping")", R"("method": "pong")"}},
         kHall, "/objects/0/children/1/components/0/onClick/0/method", "(\"pong\" is none)", R"("pong")", ""},
        {"binding with an argument of the wrong kind",
         {{kHall, R"("method": "ping")", R"("method": "setCount", "arg": "x")"}},
         kHall, "/objects/0/children/1/components/0/onClick/0/arg", "argument of kind integer", R"("x")", ""},
        {"same component type twice",
         {{kHall, R"([{"type": "Animator", "controller": "hallDoor"},)",
           R"([{"type": "Animator", "controller": "hallDoor"}, {"type": "Animator"},)"}},
         kHall, door + "/components/1", "each component type once", R"({"type": "Animator"},)", ""},
        {"duplicate sibling name",
         {{kHall, R"({"name": "Knob", )", R"({"name": "Door", )"}},
         kHall, "/objects/0/children/1/name", "a name unique among its siblings (\"Door\" is used twice)",
         R"("Door", "components")", ""},
        {"self-naming include key",
         {{kWing, R"("animations": {},)", R"("include": "engine_hall_wing",)"}},
         kWing, "/include", "no \"include\" key at the top of an included file", R"("engine_hall_wing",)", ""},
        {"box of three numbers",
         {{kHall, R"({"name": "Knob", )", R"({"name": "Knob", "box": [1, 2, 3], )"}},
         kHall, "/objects/0/children/1/box", "a box [x, y, w, h]", R"([1, 2, 3])", ""},
        {"box beside a rect placement",
         {{kHall, R"({"name": "Knob", )", R"({"name": "Knob", "box": [1, 2, 3, 4], "rect": {"pos": [5, 6]}, )"}},
         kHall, "/objects/0/children/1/rect/pos", "no placement in the rect beside a box", R"([5, 6])", ""},
        {"include cycle",
         {{kWing, R"({"name": "Switch"})", R"({"name": "Switch", "children": [{"include": "engine_hall_annex.json"}]})"},
          {"scenes/engine_hall_annex.json",
           "", "{\"animations\": {},\n \"object\": {\"name\": \"Annex\", \"children\": [{\"include\": \"engine_hall_wing.json\"}]}}"}},
         "scenes/engine_hall_annex.json", "/object/children/0/include",
         "an include that does not contain itself (cycle: scenes/engine_hall.json -> scenes/engine_hall_wing.json -> "
         "scenes/engine_hall_annex.json -> scenes/engine_hall_wing.json)",
         R"("engine_hall_wing.json")", ""},
        {"missing include file",
         {{kHall, R"("engine_hall_wing.json")", R"("engine_hall_wong.json")"}},
         kHall, "/objects/0/children/2/include", "a readable, valid include file (scenes/engine_hall_wong.json)",
         R"("engine_hall_wong.json")", ""},
        {"unknown key on the root of an include",
         {{kWing, R"({"name": "Wing", )", R"({"name": "Wing", "colour": 1, )"}},
         kWing, "/object/colour", "(\"colour\" is unknown)", R"("colour": 1)", "1"},
        {"prefab root made from another file",
         {{kCrate, R"({"name": "crate", )", R"({"name": "crate", "include": "engine_hall_wing.json", )"}},
         kCrate, "/object", "a root object without prefab, include or overrides", R"({"name": "crate")", ""},
        {"override of a path the prefab lacks",
         {{kHall, R"({"lid": {"active": false}})", R"({"lids": {"active": false}})"}},
         kHall, "/objects/0/children/3/overrides/lids", "(\"lids\" not found)", R"({"active": false}})", ""},
        {"objects nested too deep",
         {{kHall, R"({"name": "leaf"})", nestedObjects(3, 60)}},
         kHall, "", "objects nested at most 48 deep", R"({"name": "n49")", ""},
        {"unknown look key",
         {{kHall, R"("look": {"color": "#804020"})", R"("look": {"colr": "#804020"})"}},
         kHall, door + "/look/colr", "a look key", R"("#804020")", ""},
        {"bad colour",
         {{kHall, R"("color": "#804020")", R"("color": "brown")"}},
         kHall, door + "/look/color", "colour \"#rrggbb\" or \"#rrggbbaa\"", R"("brown")", ""},
        {"sprite missing from the table",
         {{kHall, R"("look": {"color": "#804020"})", R"("look": {"sprite": "nosuch"})"}},
         kHall, door + "/look/sprite", "a sprite of the sprite table (\"nosuch\" is none)", R"("nosuch")", ""},
        {"unknown animation controller",
         {{kHall, R"("controller": "hallDoor")", R"("controller": "hallDor")"}},
         kHall, door + "/components/0/controller", "(\"hallDor\" is none)", R"("hallDor")", ""},
        {"animation event method the object lacks",
         {{kHall, R"("method": "setCount")", R"("method": "setCuont")"}},
         kHall, anim + "/events/0/method", "a method of a component on \"Door\" (\"setCuont\" is none)",
         R"("setCuont")", ""},
        {"animation event argument of the wrong kind",
         {{kHall, R"("arg": 2)", R"("arg": "two")"}},
         kHall, anim + "/events/0/arg", "an argument of kind integer", R"("arg": "two")", R"("two")"},
        {"animation event after the end of its clip",
         {{kHall, R"({"t": 1, "method")", R"({"t": 1.5, "method")"}},
         kHall, anim + "/events/0/t", "a time within the clip (0 to 1 s)", R"(1.5)", ""},
        {"animation track path not found",
         {{kHall, R"("path": "leaf")", R"("path": "leef")"}},
         kHall, anim + "/tracks/0/path", "a path below the animator's object \"Door\" (\"leef\" not found)",
         R"("leef")", ""},
        {"animation state whose name needs escaping in the path",
         {{kHall, R"("shut": {"loop": true, "length": 1},)", R"("shut": {"loop": true, "length": 1}, "half/open": {"length": -1},)"}},
         kHall, "/animations/hallDoor/states/half~1open/length", "seconds >= 0", R"(-1})", ""},
        {"animation transition from a number",
         {{kHall, R"({"from": "shut", "to")", R"({"from": 5, "to")"}},
         kHall, "/animations/hallDoor/transitions/0/from", "\"any\" or the name of a state", R"(5, "to")", ""},
        {"animation controller defined in two files",
         {{kWing, R"("animations": {},)", R"("animations": {"hallDoor": {"states": {"a": {}}}},)"}},
         kWing, "/animations/hallDoor", "a controller name not used elsewhere (\"hallDoor\" is defined in "
                                        "scenes/engine_hall.json)",
         R"({"states": {"a")", ""},
        {"bad JSON syntax",
         {{kHall, R"("entry": "shut",)", R"("entry": "shut")"}},
         kHall, "", "valid JSON", R"("states")", ""},
        {"JSON nested 100,000 deep",
         {{kHall, R"("count": 1,)", "\"count\": " + std::string(100000, '[') + std::string(100000, ']') + ","}},
         kHall, "", "valid JSON", "\"count\": [", "[", 193},  // the bracket 201 levels down
    };
}

class SceneDefectsTest : public EngineTest {
protected:
    void SetUp() override {
        for (const char* f : {kHall, kWing, kCrate}) files[f] = readFixture(f);
        // The table knows the single sprite key, so the name nosuch in one of the defects cannot
        // be found in it.
        sprites.loadText(R"({"key": {"shapes": []}})", "sprites");
        loader().setSprites(&sprites);
    }
    eng::SpriteTable sprites;
};

TEST_F(SceneDefectsTest, TheFixtureCompilesAndInstantiatesWithEveryReferenceResolved) {
    std::vector<SceneError> errors;
    auto tpl = loader().compileScene("engine_hall", errors);
    ASSERT_TRUE(tpl) << (errors.empty() ? "" : errors[0].text());
    // The list shows what the scene draws in: its own file first, then the include, then the
    // prefab.
    EXPECT_EQ(tpl->files, (std::vector<std::string>{kHall, kWing, kCrate}));

    world.scenes().loadScene("engine_hall");
    step();
    auto* door = world.findByPath("Hall/Door")->getComponent<TestRecorder>();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->count, 1);
    // References written as paths in the file have become the very objects of this world, whether
    // the path starts with a slash or not.
    EXPECT_EQ(door->other.get(), world.findByPath("Hall/Knob"));
    EXPECT_EQ(door->button.get(), world.findByPath("Hall/Knob")->getComponent<eng::Button>());
    ASSERT_EQ(door->targets.size(), 2u);
    EXPECT_EQ(door->targets[0].get(), world.findByPath("Hall/Wing/Lamp"));
    EXPECT_EQ(door->targets[1].get(), world.findByPath("Hall"));
    // The wing file writes just "Switch", since paths inside an include start at the include's own
    // root. The defect table has the counterpart, where "Wing/Switch" is refused.
    EXPECT_EQ(world.findByPath("Hall/Wing/Lamp")->getComponent<TestRecorder>()->other.get(),
              world.findByPath("Hall/Wing/Switch"));
    // The scene's name Crate1 takes the place of the prefab root's own name, crate.
    eng::GameObject* lid = world.findByPath("Hall/Crate1/lid");
    ASSERT_NE(lid, nullptr);
    // This comes from the scene's override of lid, not from the prefab alone.
    EXPECT_FALSE(lid->activeSelf());
    // The prefab's reference to lid has to lead to the lid of this copy.
    EXPECT_EQ(lid->getComponent<TestRecorder>()->other.get(), lid);
    EXPECT_EQ(world.findByPath("Overlay")->sortOrder, 10);
    EXPECT_NE(world.findByPath("Hall/Door")->getComponent<eng::Image>(), nullptr);

    world.findByPath("Hall/Knob")->getComponent<eng::Button>()->click();
    // lid has a recorder too but is inactive, so it leaves no lines. awake and onEnable run object
    // by object, and the start lines follow together. Door.ping comes from the binding on Knob.
    EXPECT_EQ(takeJournal(), (Lines{"Door.awake", "Door.onEnable", "lamp.awake", "lamp.onEnable", "Door.start",
                                    "lamp.start", "Door.ping"}));
}

TEST_F(SceneDefectsTest, SecondLoadInstantiatesFromTheCacheWithoutParsingAgain) {
    world.scenes().loadScene("engine_hall");
    step();
    // One each for the hall, the wing and the crate.
    EXPECT_EQ(loader().filesParsed(), 3);
    // Any attempt to read a file again would now fail, so the second load can succeed only from
    // what the loader kept.
    files.clear();  // nothing can be read any more
    world.scenes().loadScene("engine_hall");
    step();
    EXPECT_EQ(loader().filesParsed(), 3);
    EXPECT_NE(world.findByPath("Hall/Wing/Lamp"), nullptr);
    // The message is built only when the check fails, so logs[0] is not touched while the list is
    // empty.
    EXPECT_TRUE(logs.empty()) << logs[0];
}

TEST_F(SceneDefectsTest, FixtureFilesAreReadFromTheContentFolderOnce) {
    // This loader is not given the in-memory files and reads the folder itself.
    eng::SceneLoader disk(TRICKHOUSE_TEST_FIXTURES);
    std::vector<SceneError> errors;
    auto first = disk.compileScene("engine_hall", errors);
    ASSERT_TRUE(first) << (errors.empty() ? "" : errors[0].text());
    auto again = disk.compileScene("engine_hall", errors);
    // Compares the two handles, not their contents: the second call must return the very template
    // of the first.
    EXPECT_EQ(first, again);
    EXPECT_EQ(disk.filesParsed(), 3);
    auto crate = disk.compilePrefab("engine_crate", errors);
    ASSERT_TRUE(crate);
    EXPECT_EQ(disk.filesParsed(), 3);  // the prefab file was parsed for the scene already
    // The same list went through all three compile calls, so one check covers them.
    EXPECT_TRUE(errors.empty());
}

TEST_F(SceneDefectsTest, PrefabsAreInstantiatedByName) {
    eng::GameObject* parent = world.createObject("shelf");
    eng::GameObject* crate = world.scenes().instantiatePrefab("engine_crate", parent);
    ASSERT_NE(crate, nullptr);
    // Made by name and without a scene to rename it, the root keeps the prefab's own name.
    EXPECT_EQ(crate->path(), "shelf/crate");
    EXPECT_EQ(crate->find("lid")->getComponent<TestRecorder>()->other.get(), crate->find("lid"));
    // An unknown prefab yields null and a log entry that names the file looked for; the caller has
    // to check the result.
    EXPECT_EQ(world.scenes().instantiatePrefab("engine_nothing", parent), nullptr);
    ASSERT_FALSE(logs.empty());
    EXPECT_NE(logs[0].find("Prefab 'engine_nothing' cannot be made: prefabs/engine_nothing.json"), std::string::npos)
        << logs[0];
}

TEST_F(SceneDefectsTest, EveryDefectIsRefusedWithItsPlaceAndWhatWasExpected) {
    // Edits change files itself, so the clean set is kept here and put back before each defect;
    // otherwise the damage would pile up.
    const auto base = files;
    for (const Defect& d : defects()) {
        SCOPED_TRACE(d.name);
        files = base;
        // Indexing with a new name creates the entry, so an added file needs no step of its own.
        for (const Edit& e : d.edits) files[e.file] = e.from.empty() ? e.to : replaceOnce(files[e.file], e.from, e.to);
        // A loader keeps what it has parsed, so one shared between defects would answer from an
        // earlier text.
        eng::SceneLoader fresh(TRICKHOUSE_TEST_FIXTURES);
        serveFiles(fresh);
        fresh.setSprites(&sprites);
        std::vector<SceneError> errors;
        auto tpl = fresh.compileScene("engine_hall", errors);
        EXPECT_FALSE(tpl) << "accepted silently";
        // Needed before errors[0] is used below. A failed ASSERT leaves the whole test, so later
        // defects are then not tried, while a failed EXPECT goes on to the next check.
        ASSERT_FALSE(errors.empty()) << "no error";

        const std::string& text = files[d.file];
        size_t ctx = text.find(d.context);
        ASSERT_NE(ctx, std::string::npos) << "context not found: " << d.context.substr(0, 60);
        // The wanted place is the start of context, plus the offset of point inside it, plus
        // shift, turned into line and column in the edited text.
        eng::SourcePos want = positionOf(text, ctx + (d.point.empty() ? 0 : d.context.find(d.point)) + d.shift);
        // The error is picked by file and wording alone, so a wrong position shows up as a
        // mismatch below and not as a missing error. Other errors may stand beside it; if several
        // fit, the last one is taken.
        const SceneError* match = nullptr;
        for (auto& e : errors)
            if (e.file == d.file && e.expected.find(d.expected) != std::string::npos) match = &e;
        ASSERT_NE(match, nullptr) << "first error: " << errors[0].text().substr(0, 300);
        EXPECT_EQ(match->pos.line, want.line) << match->text().substr(0, 300);
        EXPECT_EQ(match->pos.col, want.col) << match->text().substr(0, 300);
        if (!d.pointer.empty()) {
            EXPECT_EQ(match->pointer, d.pointer);
        }
        // The printed form is file:line:col: at path: expected, with "/" standing for an empty
        // path.
        std::string head = d.file + ":" + std::to_string(want.line) + ":" + std::to_string(want.col) + ": at " +
                           (match->pointer.empty() ? "/" : match->pointer) + ": expected ";
        EXPECT_EQ(match->text().substr(0, head.size()), head);
        // Errors that merely accompany the wanted one need a real place too; lines and columns
        // count from 1, so 0 would mean none was set.
        for (auto& e : errors) {
            EXPECT_GT(e.pos.line, 0) << e.text().substr(0, 300);
            EXPECT_GT(e.pos.col, 0) << e.text().substr(0, 300);
        }
    }
}

TEST_F(SceneDefectsTest, SceneTextIsCheckedLikeAFile) {
    // A missing field is reported at the object that lacks it, hence 1:1 for the root, and a wrong
    // value at the value itself. The 3 after "prefab" is the 38th character; the include name
    // starts at 39 because its key is one letter longer.
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "inline.json:1:1: at /: expected valid JSON"},
        {"[]", "inline.json:1:1: at /: expected a scene object"},
        {R"({"scene": "x"})", "inline.json:1:1: at /: expected a list \"objects\" (missing field)"},
        {R"({"objects": {}})", "inline.json:1:13: at /objects: expected a list \"objects\""},
        {R"({"objects": [{"name": "a", "prefab": 3}]})", "inline.json:1:38: at /objects/0/prefab: expected a prefab name"},
        {R"({"objects": [{"name": "a", "include": "../../etc/passwd"}]})",
         "inline.json:1:39: at /objects/0/include: expected an include name inside the content folder"},
    };
    for (auto& c : cases) {
        std::vector<SceneError> errors;
        // The name inline.json is not a file to be read here; it only labels the errors.
        EXPECT_FALSE(loader().compileText(c.text, "inline.json", errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        // Only the start of the message is compared, so the wording after it may vary.
        EXPECT_EQ(errors[0].text().substr(0, std::string(c.error).size()), c.error) << errors[0].text();
    }
}

}  // namespace
}  // namespace enginetest
