/*
 * Turns each recorded event into a driver event, a journal line and, with a collector set, a queue
 * entry, and uploads the queue in batches from tick. Events in the batch on its way stay at the
 * front of the queue until the reply: success acknowledges them in the journal and erases them,
 * anything else leaves them for a later try. At most one batch is under way, and reset must run
 * before the journal keeps anything.
 */
#include "game/services/analytics_log.h"

#include <utility>

#include "engine/platform/platform.h"
#include "engine/scene/world.h"

namespace th {

AnalyticsLog& AnalyticsLog::instance() {
    static AnalyticsLog log;
    return log;
}

void AnalyticsLog::reset(const ServiceSettings& settings) {
    collector_ = settings.analyticsCollectorUrl;
    timeoutSeconds_ = settings.httpTimeoutSeconds;
    fileWarned_ = false;
    overflowWarned_ = false;
    queue_.clear();
    inFlight_ = 0;
    nextTry_ = {};
    retrySeconds_ = kFirstRetrySeconds;
    // Replies carry the number they were sent under, so one for an older batch cannot touch the
    // new queue.
    ++generation_;
    lastTickWorld_ = nullptr;
    journalWarning_.clear();
    std::deque<nlohmann::json> unsent = journal_.open(settings.dataDir, journalWarning_);
    if (collector_.empty()) return;
    // What earlier runs could not deliver goes first.
    while (unsent.size() > kMaxQueued) unsent.pop_front();
    queue_ = std::move(unsent);
}

void AnalyticsLog::record(eng::World& world, const std::string& service, const std::string& name,
                          nlohmann::json params) {
    if (!params.is_object()) params = nlohmann::json::object();
    world.platform().emit({{"type", "analytics"}, {"service", service}, {"name", name}, {"params", params}});
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::system_clock::now().time_since_epoch()).count();
    // reset has no world to log to, so its warning waits for the first event; the exchange clears
    // it and it appears once.
    if (!journalWarning_.empty()) world.log(std::exchange(journalWarning_, {}));
    nlohmann::json line = {{"seq", journal_.nextSeq()}, {"time_ms", ms}, {"service", service}, {"name", name}, {"params", params}};
    appendToFile(world, line);
    if (collector_.empty()) return;
    if (queue_.size() >= kMaxQueued && queue_.size() > inFlight_) {
        if (!overflowWarned_)
            world.log("[Analytics] the collector has not taken events for a long time; the oldest stay only in the local file");
        overflowWarned_ = true;
        // The first inFlight_ entries belong to the pending reply, so the oldest one behind them
        // is dropped: with 50 on the way, index 50 goes.
        queue_.erase(queue_.begin() + static_cast<std::ptrdiff_t>(inFlight_));
    }
    queue_.push_back(std::move(line));
}

void AnalyticsLog::appendToFile(eng::World& world, const nlohmann::json& line) {
    if (!journal_.append(line) && !fileWarned_) {
        world.log("[Analytics] cannot write " + journal_.filePath() + "; events are not kept on disk in this run");
        fileWarned_ = true;
    }
}

void AnalyticsLog::tick(eng::World& world) {
    uint64_t frame = world.clock().frame;
    // The world is compared too, since a new world may be at the same frame number.
    if (lastTickWorld_ == &world && lastTickFrame_ == frame) return;
    lastTickWorld_ = &world;
    lastTickFrame_ = frame;
    if (collector_.empty() || queue_.empty() || inFlight_ > 0 || Clock::now() < nextTry_) return;

    size_t count = std::min(queue_.size(), kBatchSize);
    nlohmann::json events = nlohmann::json::array();
    for (size_t i = 0; i < count; ++i) events.push_back(queue_[i]);
    eng::HttpRequest req;
    req.method = "POST";
    req.url = collector_;
    req.body = nlohmann::json{{"install", journal_.installId()}, {"events", events}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    req.timeoutSeconds = timeoutSeconds_;
    req.maxBodyBytes = 16 * 1024;
    req.background = true;  // play never waits for an upload
    inFlight_ = count;
    uint64_t gen = generation_;
    world.platform().http().request(std::move(req), [this, gen](const eng::HttpResponse& r) {
        if (gen != generation_) return;  // settings changed meanwhile: this batch belongs to no queue now
        size_t sent = inFlight_;
        inFlight_ = 0;
        if (r.ok()) {
            // Entries are queued in number order, so the last one sent has the highest number of
            // the batch.
            journal_.acknowledge(queue_[sent - 1].value("seq", uint64_t{0}), sent);
            queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(sent));
            retrySeconds_ = kFirstRetrySeconds;
            nextTry_ = {};
            return;
        }
        nextTry_ = Clock::now() + std::chrono::milliseconds(static_cast<int64_t>(retrySeconds_ * 1000));
        // The current delay has just been used, so failures in a row wait 0.5, 1, 2, 4 and then 5
        // seconds each time.
        retrySeconds_ = std::min(retrySeconds_ * 2, kMaxRetrySeconds);
    });
}

}  // namespace th
