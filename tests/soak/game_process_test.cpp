// The soak's view of a game process: each command's answer, a hang, and a death, told apart, and
// a process that has died before a command is written is a death, not the end of the soak.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "apps/soak/game_process.h"

namespace {

using soak::GameProcess;
namespace fs = std::filesystem;

TEST(SoakGameProcess, TellsEachAnswerAHangAndADeathApart) {
    struct Case {
        const char* name;
        const char* script;  // a stand-in game: reads one command and answers
        GameProcess::Answer answer;
        bool crashed;
    } cases[] = {
        {"ok after an event", R"(read l; echo '{"type":"log","text":"x"}'; echo '{"type":"ok"}'; read l; exit 0)",
         GameProcess::Answer::Ok, false},
        {"an error answer", R"(read l; echo '{"type":"error","message":"no"}'; read l; exit 0)", GameProcess::Answer::Error,
         false},
        {"silence", "read l; sleep 5", GameProcess::Answer::Hung, true},
        {"death on a signal", "read l; kill -SEGV $$", GameProcess::Answer::Died, true},
        {"an exit before answering", "read l; exit 3", GameProcess::Answer::Died, true},
        {"gone before the command", "exit 0", GameProcess::Answer::Died, false},
    };
    fs::path err = fs::temp_directory_path() / ("soak-process-" + std::to_string(::getpid()) + ".log");
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameProcess g;
        std::string error;
        ASSERT_TRUE(g.start({"/bin/sh", "-c", c.script}, err.string(), error)) << error;
        if (std::string(c.name) == "gone before the command") ::usleep(200000);
        std::vector<nlohmann::json> lines;
        EXPECT_EQ(g.send("state", lines, 0.5), c.answer);
        if (c.answer == GameProcess::Answer::Hung) g.kill();
        bool crashed = false;
        soak::describeStatus(g.finish(5), crashed);
        if (c.answer != GameProcess::Answer::Hung) {
            EXPECT_EQ(crashed, c.crashed);
        }
    }
    fs::remove(err);
}

}  // namespace
