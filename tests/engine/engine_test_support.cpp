/*
 * Gives engine tests a world whose scene files live in memory and a journal of what happened in
 * it. Recorder and probe components write a line for each call they receive, and takeJournal hands
 * the lines over and empties the journal. The journal is one list for the whole process, so the
 * EngineTest constructor clears it before each test. Log events go into the fixture's own logs
 * instead.
 */
#include "tests/engine/engine_test_support.h"

#include "engine/anim/animation_data.h"
#include "engine/scene/type_builder.h"
#include "trickhouse/build_paths.h"

namespace enginetest {

namespace {
// A static inside the function is built at first use, so the journal exists no matter which source
// file needs it first.
Lines& lines() {
    static Lines l;
    return l;
}
}  // namespace

void note(const std::string& line) { lines().push_back(line); }

Lines takeJournal() {
    Lines out = std::move(lines());
    // A moved-from vector is valid but its content is unspecified, so it is cleared explicitly.
    lines().clear();
    return out;
}

// The names given here are what scene files use: an animation event with "method": "setCount" ends
// up in setCount below.
ENG_REGISTER(TestRecorder)
void TestRecorder::describe(eng::TypeBuilder<TestRecorder>& t) {
    t.field("tag", &TestRecorder::tag, "name written to the journal");
    t.field("frames", &TestRecorder::frames, "journal update and lateUpdate");
    t.field("count", &TestRecorder::count, "an integer");
    t.field("amount", &TestRecorder::amount, "a number");
    t.field("flag", &TestRecorder::flag, "a boolean");
    t.field("other", &TestRecorder::other, "any object");
    t.field("button", &TestRecorder::button, "an object with a button");
    t.field("targets", &TestRecorder::targets, "a list of objects");
    t.method("ping", &TestRecorder::ping);
    t.method("setCount", &TestRecorder::setCount);
    t.method("setAmount", &TestRecorder::setAmount);
    t.method("say", &TestRecorder::say);
    t.method("setFlag", &TestRecorder::setFlag);
}

// Worked out on each call, so a changed tag or object name shows in the next line.
std::string TestRecorder::label() const { return tag.empty() ? gameObject()->name() : tag; }

void TestRecorder::hook(const std::string& name) {
    note(label() + "." + name);
    // Runs after the line is written, so anything the callback adds to the journal follows the
    // hook that caused it.
    if (react) react(*this, name);
}

void TestRecorder::ping() { note(label() + ".ping"); }
void TestRecorder::setCount(int v) {
    count = v;
    note(label() + ".setCount " + std::to_string(v));
}
void TestRecorder::setAmount(float v) {
    amount = v;
    // std::to_string writes a float with six decimals, so 0.5 appears as "setAmount 0.500000".
    note(label() + ".setAmount " + std::to_string(v));
}
void TestRecorder::say(const std::string& s) { note(label() + ".say " + s); }
void TestRecorder::setFlag(bool v) {
    flag = v;
    note(label() + ".setFlag " + (v ? "true" : "false"));
}

ENG_REGISTER(TestPointerProbe)
void TestPointerProbe::describe(eng::TypeBuilder<TestPointerProbe>&) {}

void TestPointerProbe::onPointerClick(const eng::PointerEvent&) { note(gameObject()->name() + ".click"); }
void TestPointerProbe::onBeginDrag(const eng::PointerEvent&) { note(gameObject()->name() + ".beginDrag"); }
void TestPointerProbe::onDrag(const eng::PointerEvent&) { note(gameObject()->name() + ".drag"); }
void TestPointerProbe::onEndDrag(const eng::PointerEvent&) { note(gameObject()->name() + ".endDrag"); }
void TestPointerProbe::onDrop(const eng::PointerEvent& e) {
    // The pressed object may be null, and the line then ends after ".drop".
    note(gameObject()->name() + ".drop" + (e.pressed ? " from " + e.pressed->name() : ""));
}

namespace {
// A state behaviour that writes "entry <say>" when its state is entered.
class TestEntryProbe : public eng::StateBehaviour {
public:
    explicit TestEntryProbe(std::string say) : say_(std::move(say)) {}
    void onStateEnter(eng::Animator&) override { note("entry " + say_); }

private:
    std::string say_;
};

// The lambda runs during static initialisation and registers the type before any test loads a
// scene. The bool exists just to trigger it.
[[maybe_unused]] const bool kEntryProbeRegistered = [] {
    eng::StateBehaviourRegistry::instance().add(
        "TestEntryProbe", [](const nlohmann::json& params, std::string& error) -> std::shared_ptr<eng::StateBehaviour> {
            // The key is checked first because reading a missing key from a const json object is
            // undefined. On failure the message names what was expected and null is returned.
            if (!params.contains("say") || !params["say"].is_string()) {
                error = "a string \"say\"";
                return nullptr;
            }
            return std::make_shared<TestEntryProbe>(params["say"].get<std::string>());
        });
    return true;
}();
}  // namespace

EngineTest::EngineTest() {
    takeJournal();
    platform.logToStderr = false;
    platform.eventSink = [this](const nlohmann::json& e) {
        if (e.value("type", "") == "log") logs.push_back(e.value("text", ""));
    };
    auto l = std::make_unique<eng::SceneLoader>(TRICKHOUSE_TEST_FIXTURES);
    // Has to happen before the loader is moved into the world, since the pointer is empty after
    // that.
    serveFiles(*l);
    world.scenes().setLoader(std::move(l));
}

void EngineTest::serveFiles(eng::SceneLoader& l) {
    // The map is searched at the time of each read, so a test may add or replace files after
    // construction. A path not in the map counts as unreadable. The callback holds this fixture,
    // so the loader must not read after the fixture is gone.
    l.readFile = [this](const std::string& path, std::string& out) {
        auto it = files.find(path);
        if (it == files.end()) return false;
        out = it->second;
        return true;
    };
}

// Members are destroyed after this body, so an event sent while they go down must no longer reach
// the logs.
EngineTest::~EngineTest() { platform.eventSink = nullptr; }

void EngineTest::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world.step(dt);
}

eng::GameObject* EngineTest::box(const std::string& name, eng::Vec2 center, eng::Vec2 size, eng::GameObject* parent) {
    eng::GameObject* o = world.createObject(name, parent);
    // With both anchors at one corner and the pivot in the middle, the position is the box's
    // centre measured from that corner. A centre of (100, 50) and a size of (40, 20) cover x 80 to
    // 120 and y 40 to 60.
    o->rect.anchorMin = o->rect.anchorMax = {0, 0};
    o->rect.pivot = {0.5f, 0.5f};
    o->rect.anchoredPosition = center;
    o->rect.sizeDelta = size;
    o->addComponent<eng::Image>();
    return o;
}

}  // namespace enginetest
