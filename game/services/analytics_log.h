#pragma once
// Where analytics events go: every event is shown to the driver, appended as one JSON line to
// analytics.jsonl in the data folder and, when a collector address is set, sent there in batches.
// A batch is taken off the queue only once the collector has answered 200, so a collector that is
// down loses nothing: the events wait and go with a later try, in this run or, from the file, in
// a later one.
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <string>

#include "game/services/analytics_journal.h"
#include "game/services/service_settings.h"

namespace eng {
class World;
}

namespace th {

class AnalyticsLog {
public:
    static constexpr size_t kBatchSize = 50;
    static constexpr size_t kMaxQueued = 100000;  // beyond this the oldest wait only in the file
    static constexpr double kFirstRetrySeconds = 0.5, kMaxRetrySeconds = 5.0;

    static AnalyticsLog& instance();

    // Starts over with new settings; replies to earlier batches are ignored.
    void reset(const ServiceSettings& settings);
    // One event: {"type":"analytics","service","name","params"} for the driver, a file line, a queue entry.
    void record(eng::World& world, const std::string& service, const std::string& name, nlohmann::json params);
    // Sends the next batch when one is due and none is on its way; the analytics services call it
    // every frame (more calls in a frame do nothing).
    void tick(eng::World& world);

    size_t queued() const { return queue_.size(); }
    bool sending() const { return inFlight_ > 0; }
    const std::string& filePath() const { return journal_.filePath(); }

private:
    using Clock = std::chrono::steady_clock;
    void appendToFile(eng::World& world, const nlohmann::json& line);
    AnalyticsJournal journal_;
    std::string journalWarning_;  // logged with the first event of the run
    std::string collector_;
    double timeoutSeconds_ = 5.0;
    bool fileWarned_ = false;
    std::deque<nlohmann::json> queue_;
    size_t inFlight_ = 0;  // events at the front of the queue in the batch on its way
    Clock::time_point nextTry_{};
    double retrySeconds_ = kFirstRetrySeconds;
    uint64_t generation_ = 0;
    uint64_t lastTickFrame_ = UINT64_MAX;
    const eng::World* lastTickWorld_ = nullptr;
    bool overflowWarned_ = false;
};

}  // namespace th
