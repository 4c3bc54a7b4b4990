// A crash leaves a replay: the handlers write the play's commands to the data folder when the
// process dies on a signal or an abort, and the next start moves the file aside and names it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/crash_replay.h"

namespace {

namespace fs = std::filesystem;
namespace cr = app::crash_replay;

std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A child process that plays a few commands and then dies by `die`; returns its wait status.
int crashInChild(const fs::path& dir, void (*die)()) {
    pid_t pid = fork();
    if (pid == 0) {
        cr::install(dir.string(), "--lang en --seed 3");
        cr::beginPlay({"setpref TUTORIAL_DONE 1"});
        cr::record("start 0");
        cr::record("tap StageListWrap/RengaStage/room0/cupboard/closet_bottom");
        die();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(CrashReplay, ADyingProcessLeavesItsPlayAsADriverFile) {
    struct Case {
        const char* name;
        void (*die)();
        int signal;
    } cases[] = {
        {"a failed check (abort)", [] { std::abort(); }, SIGABRT},
        {"a bad memory access", [] { std::raise(SIGSEGV); }, SIGSEGV},
        {"a signal from outside", [] { kill(getpid(), SIGBUS); }, SIGBUS},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path dir = fs::temp_directory_path() / ("trickhouse-crash-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        int status = crashInChild(dir, c.die);
        // The process still ends the way it would have.
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), c.signal);
        std::string text = readText(dir / cr::kFileName);
        EXPECT_NE(text.find("trickhouse --headless --data-dir \"$(mktemp -d)\" --lang en --seed 3 < THIS_FILE"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("\nsetpref TUTORIAL_DONE 1\nstart 0\ntap StageListWrap/RengaStage/room0/cupboard/closet_bottom\n"),
                  std::string::npos)
            << text;

        // The next start moves it aside and says where; a start after that finds nothing.
        std::string moved = cr::takeLeftOver(dir.string());
        ASSERT_FALSE(moved.empty());
        EXPECT_EQ(fs::path(moved).parent_path(), dir / "crashes");
        EXPECT_FALSE(fs::exists(dir / cr::kFileName));
        EXPECT_EQ(readText(moved), text);
        EXPECT_EQ(cr::takeLeftOver(dir.string()), "");
        fs::remove_all(dir);
    }
}

TEST(CrashReplay, ANewPlayBeginsTheTrailAgain) {
    cr::beginPlay({"setpref A 1"});
    cr::record("tap X");
    cr::beginPlay({"setpref A 2"});
    cr::record("start 3");
    std::string text = cr::text();
    EXPECT_EQ(text.find("tap X"), std::string::npos);
    EXPECT_NE(text.find("setpref A 2\nstart 3\n"), std::string::npos);
}

}  // namespace
