// Bad driver input, one row per way: every command with an argument out of its range answers an
// error that names the range, and the game is where it was (no stage started, no time passed).
#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "engine/scene/world.h"
#include "tests/apps/driver_run.h"

namespace th {
namespace {

struct BadInputRow {
    const char* line;
    const char* message;
};

const BadInputRow kBadInput[] = {
    {"start 64", "no play position 64 (there are 64 stages, 0 to 63)"},
    {"start -1", "no play position -1 (there are 64 stages, 0 to 63)"},
    // Would start position 1 through a narrowing cast.
    {"start 4294967297", "no play position 4294967297 (there are 64 stages, 0 to 63)"},
    {"start 99999999999999999999", "start needs a play position"},
    {"start 1.5", "start needs a play position"},
    {"start", "start needs a play position"},
    {"frames 1000001", "frames takes N from 0 to 1000000"},
    {"frames -1", "frames takes N from 0 to 1000000"},
    {"frames 18446744073709551617", "frames takes N from 0 to 1000000"},
    {"wait 3601", "wait takes SECONDS from 0 to 3600"},
    {"wait nan", "wait takes SECONDS from 0 to 3600"},
    {"wait 1e400", "wait takes SECONDS from 0 to 3600"},
    {"settle 0", "settle takes MAX seconds, more than 0 and at most 3600"},
    {"settle 1e300", "settle takes MAX seconds, more than 0 and at most 3600"},
    {"settle 1 2", "settle takes MAX seconds, more than 0 and at most 3600"},
    // A float far beyond the canvas would be cast to a float it does not fit.
    {"tap_at 1e300 5", "tap_at takes X from 0 to 1080 and Y from 0 to 1920"},
    {"tap_at 5 -1", "tap_at takes X from 0 to 1080 and Y from 0 to 1920"},
    {"tap_at 5 1921", "tap_at takes X from 0 to 1080 and Y from 0 to 1920"},
    {"drag 4294967296 Panel", "no item-bar slot 4294967296 (there are 6 slots, 0 to 5)"},
    {"drag -1 Panel", "no item-bar slot -1 (there are 6 slots, 0 to 5)"},
    {"drag x Panel", "no item-bar slot x (there are 6 slots, 0 to 5)"},
    {"use 4294967296 Panel", "no item-bar slot 4294967296 (there are 6 slots, 0 to 5)"},
    {"use -1 Panel", "no item-bar slot -1 (there are 6 slots, 0 to 5)"},
    {"network maybe", "network takes on or off"},
    {"network", "network takes on or off"},
};

TEST(DriverInput, ANumberOutOfRangeIsRefusedWithItsRange) {
    test::DriverRun run;
    ASSERT_TRUE(run.ok()) << run.error();
    ASSERT_EQ(run.errorOf("start 0"), "");
    const nlohmann::json first = run.state();
    for (const BadInputRow& row : kBadInput) {
        const nlohmann::json before = run.state();
        EXPECT_EQ(run.errorOf(row.line), row.message) << row.line;
        const nlohmann::json now = run.state();
        EXPECT_EQ(now["stage"], first["stage"]) << row.line;
        // `start` lets what is pending come to rest before it looks at the position; nothing else runs frames.
        if (std::string(row.line).rfind("start", 0) != 0) EXPECT_EQ(now["time"], before["time"]) << row.line;
    }
}

TEST(DriverInput, TheEdgesOfEachRangeAreTaken) {
    test::DriverRun run;
    ASSERT_TRUE(run.ok()) << run.error();
    for (const char* line : {"start 63", "start 0", "frames 0", "wait 0", "settle 0.01", "tap_at 0 0", "tap_at 1080 1920"})
        EXPECT_EQ(run.errorOf(line), "") << line;
}

// On a tall screen the canvas is taller: the driver takes points down to its bottom edge, the item
// bar sits at that edge and is hit there, and the room keeps its layout, centred.
TEST(DriverInput, ATallScreenTakesPointsDownToItsTallerCanvas) {
    const std::string door = "StageListWrap/RengaStage/room0/cupboard/closet_bottom";
    auto doorTop = [&](test::DriverRun& run) {
        EXPECT_EQ(run.errorOf("setpref TUTORIAL_DONE 1"), "");
        EXPECT_EQ(run.errorOf("start 0"), "");
        return run.app().world().findByPath(door)->worldBounds().y;
    };
    float usualTop = 0;
    {
        test::DriverRun usual;  // one game at a time
        ASSERT_TRUE(usual.ok()) << usual.error();
        usualTop = doorTop(usual);
    }
    app::Options opts;
    opts.width = 540;
    opts.height = 1170;
    test::DriverRun tall(opts);
    ASSERT_TRUE(tall.ok()) << tall.error();
    EXPECT_FLOAT_EQ(doorTop(tall), usualTop + (2340 - 1920) / 2.f);
    EXPECT_EQ(tall.errorOf("tap_at 5 2341"), "tap_at takes X from 0 to 1080 and Y from 0 to 2340");
    auto hitAt = [&](const std::string& line) {
        const auto out = tall.run(line);
        return out.empty() ? std::string() : out.back().value("hit", "");
    };
    EXPECT_EQ(hitAt("tap_at 115 2225").rfind("GameUI/child/ItemBar/ItemBtn0", 0), 0u);  // 115 above the edge
    EXPECT_EQ(hitAt("tap " + door), door);
}

}  // namespace
}  // namespace th
