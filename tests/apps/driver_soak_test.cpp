// What random play relies on from the driver: `targets` says which item-bar slots are on screen and
// what they hold, the stand-in device can lose its connection, and a crash replay keeps the stand-in
// device's answers set before the play began.
#include <gtest/gtest.h>

#include "app/crash_replay.h"
#include "engine/scene/world.h"
#include "tests/apps/driver_run.h"

namespace {

using nlohmann::json;

// The slot targets of a `targets` answer.
std::vector<json> slotTargets(th::test::DriverRun& run) {
    std::vector<json> slots;
    for (auto& l : run.run("targets"))
        if (l.value("type", "") == "targets")
            for (auto& t : l["targets"])
                if (t.value("kind", "") == "slot") slots.push_back(t);
    return slots;
}

TEST(DriverTargets, ItemBarSlotsSayTheirNumberAndTheirItem) {
    th::test::DriverRun run;
    ASSERT_TRUE(run.ok()) << run.error();
    run.run("setpref TUTORIAL_DONE 1");
    ASSERT_EQ(run.errorOf("start 0"), "");
    const std::string s = "StageListWrap/RengaStage/room0/cupboard/";
    for (const char* c : {"tap closet_bottom", "tap closet_up"}) {
        std::string line = c;
        ASSERT_EQ(run.errorOf(line.substr(0, 4) + s + line.substr(4)), "");
    }
    // Before the brick is taken every shown slot is empty; after, slot 0 holds it and is the one a
    // drag can take.
    for (auto& t : slotTargets(run)) EXPECT_TRUE(t["item"].is_null()) << t.dump();
    ASSERT_EQ(run.errorOf("tap " + s + "renga_item"), "");
    run.run("settle");
    // The get-item panel covers the bar: no slot is reachable until it is closed.
    EXPECT_TRUE(slotTargets(run).empty());
    ASSERT_EQ(run.errorOf("tap Panel/SafeArea/GetItemPanel/Window/CloseBtn"), "");
    run.run("settle");
    auto slots = slotTargets(run);
    ASSERT_FALSE(slots.empty());
    int filled = 0;
    for (auto& t : slots) {
        ASSERT_TRUE(t.contains("slot")) << t.dump();
        if (t["item"].is_null()) continue;
        ++filled;
        EXPECT_EQ(t["slot"], 0) << t.dump();
        EXPECT_EQ(t.value("path", ""), "GameUI/child/ItemBar/ItemBtn0");
    }
    EXPECT_EQ(filled, 1);
}

// Whether the no-internet notice is up.
bool noticeShown(th::test::DriverRun& run) {
    const eng::GameObject* notice = run.app().world().findByPath("Ads/NoInternetPanel");
    return notice && notice->activeInHierarchy();
}

TEST(DriverNetwork, OffBringsTheNoticeWhichOnlyClosesOnceBackOn) {
    th::test::DriverRun run;
    ASSERT_TRUE(run.ok()) << run.error();
    run.run("setpref TUTORIAL_DONE 1");
    ASSERT_EQ(run.errorOf("start 0"), "");
    run.run("settle 2");
    EXPECT_FALSE(noticeShown(run));
    ASSERT_EQ(run.errorOf("network off"), "");
    run.run("wait 2");  // the reachability check runs once a second
    ASSERT_TRUE(noticeShown(run));
    ASSERT_EQ(run.errorOf("tap Ads/NoInternetPanel/Window/OkBtn"), "");
    EXPECT_TRUE(noticeShown(run));
    ASSERT_EQ(run.errorOf("network on"), "");
    ASSERT_EQ(run.errorOf("tap Ads/NoInternetPanel/Window/OkBtn"), "");
    run.run("settle 2");
    EXPECT_FALSE(noticeShown(run));
}

TEST(DriverCrashReplay, TheStandInDeviceAnswersCarryIntoEachPlay) {
    th::test::DriverRun run;
    ASSERT_TRUE(run.ok()) << run.error();
    run.driver().keepCrashReplay = true;
    run.run("video error");
    run.run("installed com.example.other");
    run.run("network off");
    ASSERT_EQ(run.errorOf("start 0"), "");
    run.run("wait 0.5");
    ASSERT_EQ(run.errorOf("start 1"), "");
    std::string text = app::crash_replay::text();
    // A replay of the second play sets the same answers again before it starts.
    EXPECT_NE(text.find("installed com.example.other\nnetwork off\nvideo error\nstart 1\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("start 0"), std::string::npos) << text;
}

}  // namespace
