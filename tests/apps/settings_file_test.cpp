// The settings file as it comes from outside, one row per fault: the game refuses to start with a
// message naming the file and what is wrong, never crashes, blocks or reads without end. Values of
// the wrong type only warn (in the driver's stream, from the first line) and keep their defaults.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "app/app.h"
#include "backends/headless/headless_platform.h"
#include "engine/platform/platform.h"
#include "game/services/service_settings.h"
#include "tests/apps/driver_run.h"

namespace th {
namespace {

struct FaultRow {
    const char* name;
    // Makes the settings "file" in dir and returns its path.
    std::string (*make)(const test::TempDir& dir);
    const char* message;  // part of the refusal
};

std::string deepInsideAnObject(const test::TempDir& dir) {
    // Deep enough to overflow the stack of any recursive copy of the document.
    dir.write("settings.json", "{\"adUnits\": " + std::string(100000, '[') + std::string(100000, ']') + "}");
    return dir.path() + "/settings.json";
}

const FaultRow kFaults[] = {
    {"NestedHundredThousandDeep", deepInsideAnObject, "nesting deeper than 32 levels"},
    {"Fifo",
     [](const test::TempDir& dir) {
         std::string p = dir.path() + "/settings.fifo";
         ::mkfifo(p.c_str(), 0600);
         return p;
     },
     "settings.fifo is not a regular file"},
    {"DevZero", [](const test::TempDir&) { return std::string("/dev/zero"); }, "/dev/zero is not a regular file"},
    {"Folder", [](const test::TempDir& dir) { return dir.path(); }, "is not a regular file"},
    {"TwoMegabytes",
     [](const test::TempDir& dir) {
         dir.write("settings.json", "{" + std::string(2 * 1024 * 1024, ' ') + "}");
         return dir.path() + "/settings.json";
     },
     "settings.json is larger than 1048576 bytes"},
    {"Missing", [](const test::TempDir& dir) { return dir.path() + "/none.json"; }, "no file at"},
    {"NotJson",
     [](const test::TempDir& dir) {
         dir.write("settings.json", "{\n  \"appId\": com.example\n}");
         return dir.path() + "/settings.json";
     },
     "settings.json:2:"},
    {"RepeatedKey",
     [](const test::TempDir& dir) {
         dir.write("settings.json", R"({"appId": "a", "appId": "b"})");
         return dir.path() + "/settings.json";
     },
     "duplicate key \"appId\""},
    {"TopLevelArray",
     [](const test::TempDir& dir) {
         dir.write("settings.json", R"(["appId"])");
         return dir.path() + "/settings.json";
     },
     "the settings file must be a JSON object"},
};

class SettingsFault : public ::testing::TestWithParam<FaultRow> {};

TEST_P(SettingsFault, TheGameRefusesToStartAndSaysWhy) {
    const FaultRow& row = GetParam();
    test::TempDir dir("settings");
    const std::string path = row.make(dir);
    app::Options opts;
    opts.headless = true;
    opts.settingsFile = path;
    opts.dataDir = dir.path() + "/data";
    // A reader that blocks on a FIFO would wait for a writer for ever: one comes after a while, so
    // such a reader ends (and fails the row) instead of hanging the test.
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 0; i < 100 && !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            if (i < 30) continue;
            int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                ::close(fd);
                break;
            }
        }
    });
    app::App game(opts, std::make_unique<headless::HeadlessPlatform>());
    std::string error;
    const bool ok = game.init(error);
    done = true;
    writer.join();
    resetServiceSettings();
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(row.message), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(EachFault, SettingsFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

struct WarningRow {
    const char* name;
    const char* settings;
    const char* logLine;
};

const WarningRow kWarnings[] = {
    {"AppIdNotText", R"({"appId": 5})", "[Settings] \"appId\" must be text; it is ignored"},
    {"AppVersionNotText", R"({"appVersion": ["2.0"]})", "[Settings] \"appVersion\" must be text; it is ignored"},
    {"RemoteConfigUrlNotText", R"({"remoteConfigUrl": 7})", "[Settings] \"remoteConfigUrl\" must be text; it is ignored"},
    {"CollectorNotHttp", R"({"analyticsCollectorUrl": "ftp://127.0.0.1/events"})",
     "[Settings] \"analyticsCollectorUrl\" must be an http or https address; events stay in the local file"},
    {"CollectorNoScheme", R"({"analyticsCollectorUrl": "127.0.0.1:8080/events"})",
     "[Settings] \"analyticsCollectorUrl\" must be an http or https address; events stay in the local file"},
};

class SettingsWarning : public ::testing::TestWithParam<WarningRow> {};

TEST_P(SettingsWarning, TheGameStartsWithTheDefaultAndTheDriverSeesTheWarning) {
    const WarningRow& row = GetParam();
    test::TempDir dir("settings");
    dir.write("settings.json", row.settings);
    app::Options opts;
    opts.settingsFile = dir.path() + "/settings.json";
    test::DriverRun run(opts);
    ASSERT_TRUE(run.ok()) << run.error();
    EXPECT_TRUE(run.logged(row.logLine));
    EXPECT_EQ(run.app().platform().appId, "com.example.trickhouse");
    EXPECT_EQ(run.app().platform().appVersion, "1.0.0");
    EXPECT_EQ(serviceSettings().analyticsCollectorUrl, "");
    // Play goes on.
    EXPECT_EQ(run.errorOf("start 0"), "");
}

INSTANTIATE_TEST_SUITE_P(EachKey, SettingsWarning, ::testing::ValuesIn(kWarnings),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace th
