// The stage explorer on real stages and on broken copies of them: it must report what cannot be
// reached, agree with itself however it replays, and hand out walkthroughs the game itself replays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "app/explore/explore_report.h"
#include "app/explore/explorer.h"
#include "app/inspect.h"
#include "app/explore/play_session.h"
#include "app/resting_hash.h"
#include "engine/scene/world.h"
#include "trickhouse/build_paths.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The content folder as it is, except that one stage file is served from a fixture.
app::SessionOptions withStageFrom(const std::string& stageFile, const std::string& fixture) {
    app::SessionOptions s;
    s.app.lang = "en";
    std::string content = TRICKHOUSE_CONTENT_DIR;
    std::string replacement = readText(fs::path(TRICKHOUSE_EXPLORE_FIXTURES) / fixture);
    s.readContentFile = [content, stageFile, replacement](const std::string& path, std::string& out) {
        if (endsWith(path, stageFile)) {
            out = replacement;
            return !out.empty();
        }
        std::ifstream in(fs::path(content) / path, std::ios::binary);
        if (!in) return false;
        std::stringstream ss;
        ss << in.rdbuf();
        out = ss.str();
        return true;
    };
    return s;
}

app::SessionOptions plainContent() {
    app::SessionOptions s;
    s.app.lang = "en";
    return s;
}

app::StageReport exploreStage(const app::SessionOptions& s, const app::ExploreOptions& o, int scenePos) {
    app::PlaySession play(s);
    std::string error;
    if (!play.open(error)) {
        ADD_FAILURE() << "the game does not start: " << error;
        return {};
    }
    return app::Explorer(play, o).explore(scenePos);
}

std::string printed(const app::StageReport& r) {
    std::ostringstream out;
    app::printStageReport(out, r);
    return out.str();
}

// --- broken copies of stages: what they break must show as unreachable --------------------------

struct BrokenStage {
    const char* fixture;
    const char* replaces;
    int scenePos;
    bool clearReachable;
    std::vector<int> missingEndings;
    bool deadEnd;
};

void PrintTo(const BrokenStage& b, std::ostream* os) { *os << b.fixture; }

class BrokenStageTest : public ::testing::TestWithParam<BrokenStage> {};

TEST_P(BrokenStageTest, IsReportedAsUnreachable) {
    const BrokenStage& b = GetParam();
    app::StageReport r = exploreStage(withStageFrom(b.replaces, b.fixture), {}, b.scenePos);
    ASSERT_TRUE(r.startError.empty()) << r.startError;
    std::string text = printed(r);
    EXPECT_FALSE(r.passed()) << text;
    EXPECT_EQ(r.clear.has_value(), b.clearReachable) << text;
    if (!b.clearReachable) {
        EXPECT_NE(text.find("clear: NOT REACHED"), std::string::npos) << text;
    }
    EXPECT_EQ(r.missingEndings(), b.missingEndings) << text;
    for (int k : b.missingEndings)
        EXPECT_NE(text.find("ending " + std::to_string(k) + ": NOT REACHED"), std::string::npos) << text;
    EXPECT_EQ(r.deadEndStates > 0, b.deadEnd) << text;
    for (auto& d : r.deadEnds) EXPECT_TRUE(d.verified) << "a dead end that a fresh replay does not reach\n" << text;
    // Whatever is still reachable is still found, and nothing reached is lost on the way.
    if (r.clear) {
        EXPECT_TRUE(r.clear->walk.verified) << text;
    }
    EXPECT_TRUE(r.complete()) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenStageTest,
    ::testing::Values(
        // The clear clip never calls stageClear: the boy gets the brick and the play never ends.
        BrokenStage{"renga_danro_no_clear.json", "stages/renga_danro.json", 51, false, {}, false},
        // The same, and the clip also hides the room: nothing is left to tap.
        BrokenStage{"renga_danro_dead_end.json", "stages/renga_danro.json", 51, false, {}, true},
        // The game-over clips lost their gameOver events: ending 0 cannot be seen, the clear still can.
        BrokenStage{"bear_rotate_no_ending.json", "stages/bear_rotate.json", 49, true, {0}, false}),
    [](const auto& info) {
        std::string n = info.param.fixture;
        n = n.substr(0, n.find('.'));
        return n;
    });

TEST(BrokenStage, PlaysThatCanNoLongerEndAreCounted) {
    // Giving the boy the brick starts a game-over clip that never ends the play; the clear is
    // still there for a play that has not given it.
    app::StageReport r = exploreStage(withStageFrom("stages/bear_rotate.json", "bear_rotate_no_ending.json"), {}, 49);
    ASSERT_TRUE(r.complete()) << printed(r);
    EXPECT_GT(r.noWayOut, 0u) << printed(r);
    EXPECT_LT(r.noWayOut, r.states) << printed(r);
    ASSERT_TRUE(r.noWayOutExample.has_value());
    ASSERT_FALSE(r.noWayOutExample->actions.empty());
    EXPECT_EQ(r.noWayOutExample->actions.back().rfind("drag ", 0), 0u) << printed(r);
    EXPECT_NE(printed(r).find("no way to any outcome"), std::string::npos);
}

// --- every way of replaying finds the same --------------------------------------------------------

struct ReplayMode {
    const char* name;
    bool freshApp;
    bool reuse;
    int depthSlack;
};

void PrintTo(const ReplayMode& m, std::ostream* os) { *os << m.name; }

struct Found {
    size_t states;
    std::vector<std::string> clear;
    std::map<int, std::vector<std::string>> endings;
    size_t deadEnds;
    size_t problems;
};

Found found(const app::StageReport& r) {
    Found f{r.states, r.clear ? r.clear->walk.actions : std::vector<std::string>{}, {}, r.deadEndStates,
            r.problems.size()};
    for (auto& [k, e] : r.endings) f.endings[k] = e.walk.actions;
    return f;
}

class ReplayModeTest : public ::testing::TestWithParam<std::tuple<ReplayMode, int>> {};

// The default run (one game, the main scene reloaded for each fresh start, known actions walked
// from the live play) must see exactly what a brand-new game per start or a plain replay sees:
// anything a reload or a walk carries over from one play to the next would show here.
TEST_P(ReplayModeTest, FindsWhatTheDefaultRunFinds) {
    auto [mode, scenePos] = GetParam();
    static std::map<int, Found> baseline;
    if (!baseline.count(scenePos)) baseline[scenePos] = found(exploreStage(plainContent(), {}, scenePos));
    const Found& want = baseline[scenePos];
    app::SessionOptions s = plainContent();
    s.freshApp = mode.freshApp;
    app::ExploreOptions o;
    o.reuseLiveState = mode.reuse;
    o.depthSlack = mode.depthSlack;
    app::StageReport r = exploreStage(s, o, scenePos);
    Found got = found(r);
    EXPECT_TRUE(r.passed()) << printed(r);
    EXPECT_EQ(got.states, want.states) << printed(r);
    EXPECT_EQ(got.clear.size(), want.clear.size()) << printed(r);
    ASSERT_EQ(got.endings.size(), want.endings.size()) << printed(r);
    for (auto& [k, walk] : want.endings) EXPECT_EQ(got.endings[k].size(), walk.size()) << "ending " << k;
    EXPECT_EQ(got.deadEnds, want.deadEnds);
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplayModeTest,
                         ::testing::Combine(::testing::Values(ReplayMode{"fresh_game", true, true, 2},
                                                              ReplayMode{"plain_replay", false, false, 0},
                                                              ReplayMode{"deep_dives", false, true, 1000}),
                                            ::testing::Values(0, 13, 51)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_stage" +
                                    std::to_string(std::get<1>(info.param));
                         });

// --- the walkthroughs work in the game a person runs ------------------------------------------------

std::string runGame(const fs::path& dataDir, const std::string& commands) {
    fs::path input = dataDir / "commands.txt";
    std::ofstream(input) << commands;
    std::string cmd = std::string(TRICKHOUSE_BIN) + "/trickhouse --headless --data-dir " + dataDir.string() + " < " +
                      input.string() + " 2>&1";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// Stage 49 plainly; stage 36 with slot stops, whose waits are written out as the replay ran them.
class ExplorerWalkthrough : public ::testing::TestWithParam<int> {};

TEST_P(ExplorerWalkthrough, EndsInItsOutcomeInTheHeadlessGame) {
    app::StageReport r = exploreStage(plainContent(), {}, GetParam());
    ASSERT_TRUE(r.clear.has_value()) << printed(r);
    ASSERT_TRUE(r.endings.count(0)) << printed(r);
    fs::path dir = fs::temp_directory_path() /
                   ("trickhouse-explore-walk-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
    struct Case {
        const app::OutcomeFound& outcome;
        std::string expect;
    };
    for (const Case& c : {Case{*r.clear, "\"result\":\"clear\""}, Case{r.endings.at(0), "\"ending\":0"}}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        runGame(dir, "setpref TUTORIAL_DONE 1\nquit\n");
        std::string script;
        for (auto& line : app::walkthroughCommands(r, c.outcome.walk)) script += line + "\n";
        std::string out = runGame(dir, script + "quit\n");
        size_t outcome = out.find("\"type\":\"outcome\"");
        ASSERT_NE(outcome, std::string::npos) << script << "\n" << out;
        std::string line = out.substr(out.rfind('\n', outcome) + 1);
        line = line.substr(0, line.find('\n'));
        EXPECT_NE(line.find(c.expect), std::string::npos) << line;
        EXPECT_EQ(out.find("\"type\":\"error\""), std::string::npos) << out;
    }
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Stages, ExplorerWalkthrough, ::testing::Values(49, 36),
                         [](const auto& info) { return "stage" + std::to_string(info.param); });

// --- the resting hash -------------------------------------------------------------------------------

TEST(RestingHash, IgnoresWhatLoopsMoveButNotWhatThePlayerChanges) {
    app::PlaySession play(plainContent());
    std::string error;
    app::StepOutput out;
    ASSERT_TRUE(play.open(error)) << error;
    ASSERT_TRUE(play.restart(0, out, error)) << error;
    eng::World& w = play.app().world();
    auto extra = [&] {
        return json{{"items", play.app().game().inventory()}, {"stage", play.app().game().currentStage()}};
    };
    // Where everything stands now, looping or not.
    auto placesHash = [&] {
        eng::Hasher h;
        w.walk([&](eng::GameObject* o) {
            h.f(o->rect.anchoredPosition.x);
            h.f(o->rect.anchoredPosition.y);
            h.f(o->rect.localScale.x);
            h.f(o->rect.rotation);
            return true;
        }, false);
        return h.h;
    };
    uint64_t resting = app::restingStateHash(w, extra());
    uint64_t places = placesHash();
    for (int i = 0; i < 45; ++i) play.app().frame(app::App::kFrame);
    if (placesHash() == places) GTEST_SKIP() << "nothing sways in stage 0 any more";
    EXPECT_EQ(app::restingStateHash(w, extra()), resting) << "the tutorial hand's sway must not count";
    play.act("tap StageListWrap/RengaStage/room0/cupboard/closet_up");
    EXPECT_NE(app::restingStateHash(w, extra()), resting) << "opening the cupboard must count";
}

// Stage 52: the sun crosses the sky while the window stands open. Where it stands is no state, but
// that it moves tells the explorer that waiting is a move; once it has set, the state differs.
TEST(RestingHash, LeavesOutWhatDriftsButSeesWhatTheWaitChanged) {
    app::PlaySession play(plainContent());
    std::string error;
    app::StepOutput out;
    ASSERT_TRUE(play.open(error)) << error;
    ASSERT_TRUE(play.restart(52, out, error)) << error;
    eng::World& w = play.app().world();
    auto extra = [&] {
        return json{{"items", play.app().game().inventory()}, {"stage", play.app().game().currentStage()}};
    };
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) play.app().frame(app::App::kFrame);
    };
    uint64_t drift = app::driftingHash(w, extra());
    frames(30);
    EXPECT_EQ(app::driftingHash(w, extra()), drift) << "the sun stands still behind the shut window";
    play.act("tap StageListWrap/SouganStage/room0/window/leftWindow");
    uint64_t open = app::restingStateHash(w, extra());
    drift = app::driftingHash(w, extra());
    frames(30);
    EXPECT_NE(app::driftingHash(w, extra()), drift) << "the sun moves while the window is open";
    EXPECT_EQ(app::restingStateHash(w, extra()), open) << "where the sun stands must not count";
    play.act("wait 16");
    EXPECT_NE(app::restingStateHash(w, extra()), open) << "the sun having set must count";
}

}  // namespace
