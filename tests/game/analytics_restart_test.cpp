// Analytics across restarts: events recorded while the collector is away are delivered by a later
// run, each once, numbered on from the earlier run; the local file keeps only what the collector
// has not yet taken.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "game/services/analytics_journal.h"
#include "game/services/analytics_log.h"
#include "tests/game/support/dev_server.h"
#include "tests/game/support/game_run.h"

namespace th {
namespace {

using nlohmann::json;

// Checks that analytics events keep their numbering and are neither lost nor doubled over a
// restart. The first test plays two runs on one data folder, the first with nothing listening on
// the collector's port, then compares the numbers in the local file with those the collector
// stored. The second works on the journal class directly, for trimming and for a line cut short.
// Both read the file through lines(), which throws on a malformed line, so it must be called while
// the file holds whole lines.
std::vector<json> lines(const std::string& text) {
    std::vector<json> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) out.push_back(json::parse(l));
    return out;
}

TEST(AnalyticsRestart, ACollectorDownForOneRunGetsEveryEventOfBothRunsOnceInTheNext) {
    test::TempDir dir("analytics-restart");
    // Chosen before any server exists, so the settings can name an address that refuses the first
    // run and that the collector takes over later on the same port.
    int port = test::freeLoopbackPort();
    ASSERT_GT(port, 0);
    dir.write("settings.json", json{{"analyticsCollectorUrl", "http://127.0.0.1:" + std::to_string(port) + "/analytics"},
                                    {"httpTimeoutSeconds", 1.0}}
                                   .dump());
    std::string settings = dir.path() + "/settings.json", data = dir.path() + "/data";
    auto withCollector = [settings](app::Options& o) { o.settingsFile = settings; };

    uint64_t firstRunLast = 0;
    {
        test::GameRun run(data, withCollector);  // a first run, the collector down
        ASSERT_TRUE(run.ok());
        run.send("tap Title/StartBtn");
        run.send("settle");
        run.send("tap Panel/SafeArea/TutorialPanel/Window/OkBtn");
        run.send("start 3");
        // The highest number is read while the run is still open; it marks the border between the
        // events of the two runs.
        for (auto& e : lines(dir.read("data/analytics.jsonl"))) firstRunLast = std::max(firstRunLast, e["seq"].get<uint64_t>());
    }
    ASSERT_GT(firstRunLast, 3u);

    test::TempDir root("analytics-restart-collector");
    test::DevServer collector(root.path(), port);
    ASSERT_TRUE(collector.running());
    uint64_t secondRunFirst = 0;
    {
        test::GameRun run(data, withCollector);
        ASSERT_TRUE(run.ok());
        run.send("start 2");
        ASSERT_TRUE(test::stepUntil(run.app().world(), [] { return AnalyticsLog::instance().queued() == 0; }, 20));
        // Zero can mean "not found yet" because numbering starts at 1. The queue is already empty
        // here, so this relies on delivered lines staying in the file until the trim threshold; if
        // they went at once, secondRunFirst would stay 0 and the check below would fail.
        for (auto& e : lines(dir.read("data/analytics.jsonl")))
            if (e["seq"].get<uint64_t>() > firstRunLast && !secondRunFirst) secondRunFirst = e["seq"].get<uint64_t>();
    }
    EXPECT_EQ(secondRunFirst, firstRunLast + 1) << "numbering goes on from the first run";

    json stored = json::parse(collector.get("/analytics"));
    ASSERT_TRUE(stored.is_array());
    std::map<uint64_t, int> times;
    std::set<std::string> names;
    for (auto& e : stored) {
        ++times[e["seq"].get<uint64_t>()];
        names.insert(e["name"].get<std::string>());
    }
    // Looking up a number that did not arrive inserts it with a count of 0, so a gap fails here;
    // the next loop catches duplicates among the later numbers as well.
    for (uint64_t seq = 1; seq <= firstRunLast + 1; ++seq) EXPECT_EQ(times[seq], 1) << "event " << seq;
    for (auto& [seq, n] : times) EXPECT_EQ(n, 1) << "event " << seq;
    EXPECT_TRUE(names.count("FirstTitleOpen"));
    EXPECT_TRUE(names.count("FirstStartBtn"));
    EXPECT_TRUE(names.count("logFirstFinishTutorial"));
}

TEST(AnalyticsRestart, TheFileKeepsOnlyWhatTheCollectorHasNotTakenAndSurvivesACutLine) {
    test::TempDir dir("analytics-journal");
    std::string warning;
    // With 10 events above the threshold and 5 held back, threshold + 5 are acknowledged, which is
    // enough to set off the trim.
    const size_t total = AnalyticsJournal::kTrimAfterAcked + 10;
    {
        AnalyticsJournal j;
        EXPECT_TRUE(j.open(dir.path(), warning).empty());
        for (size_t i = 0; i < total; ++i) j.append({{"seq", j.nextSeq()}, {"name", "e"}});
        j.acknowledge(total - 5, total - 5);  // past the trim threshold: the taken lines go
    }
    EXPECT_EQ(lines(dir.read("analytics.jsonl")).size(), 5u);
    // A crash in the middle of a line leaves a cut line; it is skipped with a warning.
    std::ofstream(dir.path() + "/analytics.jsonl", std::ios::app) << "{\"seq\":";
    // The temporary stream above closed at the end of its statement, so the cut line is on disk
    // before this journal opens the file.
    AnalyticsJournal again;
    auto unsent = again.open(dir.path(), warning);
    ASSERT_EQ(unsent.size(), 5u);
    // Numbers run from 1 to total and the first total - 5 were taken, so the five left are total -
    // 4 to total. The cut line uses up no number, hence total + 1 next.
    EXPECT_EQ(unsent.front()["seq"], total - 4);
    EXPECT_NE(warning.find("unreadable"), std::string::npos);
    EXPECT_EQ(again.nextSeq(), total + 1);
}

}  // namespace
}  // namespace th
