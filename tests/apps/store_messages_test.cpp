// What a driver client learns about the progress store, one row per way the data folder can be:
// the store's messages from the start-up reach the client, and a run that keeps progress only in
// memory says so in the log and on screen, in every scene.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/store_notice.h"
#include "tests/apps/driver_run.h"

namespace th {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct StoreRow {
    const char* name;
    // Prepares the data folder under dir and returns it.
    std::string (*make)(const test::TempDir& dir);
    const char* logLine;  // part of a log line the client must see
    bool memoryOnly;
};

const StoreRow kStores[] = {
    {"BrokenFileMovedAside",
     [](const test::TempDir& dir) {
         dir.write("data/prefs.sqlite", std::string(5000, 'x'));
         return dir.path() + "/data";
     },
     "is unusable: file is not a database; moved", false},
    // A folder nobody can create files in, root included.
    {"ReadOnlyFolder", [](const test::TempDir&) { return std::string("/proc/self"); },
     "this run keeps progress in memory only", true},
    {"FolderIsAFile",
     [](const test::TempDir& dir) {
         dir.write("data", "not a folder");
         return dir.path() + "/data";
     },
     "this run keeps progress in memory only", true},
};

bool showsNotice(test::DriverRun& run) {
    const std::string notice = app::memoryOnlyNoticeText("en");
    for (auto& l : run.run("texts"))
        if (l.value("type", "") == "texts")
            for (auto& t : l["texts"])
                if (t.value("text", "") == notice) return true;
    return false;
}

class StoreMessages : public ::testing::TestWithParam<StoreRow> {};

TEST_P(StoreMessages, TheDriverClientIsTold) {
    const StoreRow& row = GetParam();
    test::TempDir dir("store");
    app::Options opts;
    opts.dataDir = row.make(dir);
    test::DriverRun run(opts);
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_TRUE(run.logged(row.logLine));
    EXPECT_EQ(showsNotice(run), row.memoryOnly) << "on the first scene";
    ASSERT_EQ(run.errorOf("start 2"), "");
    EXPECT_EQ(showsNotice(run), row.memoryOnly) << "in a stage";
    // The notice takes no tap: the stage's own controls are reached as before.
    if (row.memoryOnly) {
        for (auto& l : run.run("targets"))
            if (l.value("type", "") == "targets")
                for (auto& t : l["targets"]) EXPECT_EQ(t.value("path", "").rfind("StoreNotice", 0), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(EachDataFolder, StoreMessages, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreNotice, ReadsInThePlayersLanguage) {
    EXPECT_EQ(app::memoryOnlyNoticeText("en"), "Progress is not saved: the data folder cannot be written");
    EXPECT_NE(app::memoryOnlyNoticeText("ja").find("保存されません"), std::string::npos);
    EXPECT_NE(app::memoryOnlyNoticeText("zh-Hans").find("进度"), std::string::npos);
    EXPECT_NE(app::memoryOnlyNoticeText("zh-Hant").find("進度"), std::string::npos);
}

}  // namespace
}  // namespace th
