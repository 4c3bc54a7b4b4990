/*
 * Fetches a table of text values and keeps it apart from the values in use until it is activated.
 * An HTTP answer and a file read both end in finish(), which sets the status fields and, on
 * success, stores the parsed table as fetched. The caller's callback runs after that, and
 * activate() then swaps the fetched table in. Lookups try the active table first and the defaults
 * second.
 */
#include "game/services/remote_config_service.h"

#include <chrono>
#include <ctime>
#include <set>

#include "engine/platform/bounded_file.h"
#include "engine/platform/platform.h"
#include "engine/scene/component.h"
#include "engine/scene/world.h"
#include "engine/time/scheduler.h"
#include "game/services/service_settings.h"

namespace th {

// Fractions of a second in the offset are dropped by the cast. The text takes 20 characters plus
// the terminator, so it fits the buffer.
std::string utcText(double secondsFromNow) {
    auto t = std::chrono::system_clock::now() + std::chrono::seconds(static_cast<int64_t>(secondsFromNow));
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&tt, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

void RemoteConfigService::fetch(eng::Component& owner, const std::string& source,
                                std::function<void(TaskState)> onDone) {
    lastFetchStatus = FetchStatus::Pending;
    const ServiceSettings& settings = serviceSettings();
    eng::World& world = owner.world();
    eng::Ref<eng::Component> self(&owner);
    // Holds the service by plain pointer and checks just the owner, so the service must live at
    // least as long as the owner does.
    auto done = [this, self, onDone](int status, std::string body, std::string error) {
        eng::Component* c = self.get();
        if (!c || !c->isAlive()) return;
        finish(*c, status, body, error);
        if (onDone) onDone(lastFetchStatus == FetchStatus::Success ? TaskState::Completed : TaskState::Faulted);
    };
    if (eng::isHttpAddress(source)) {
        eng::HttpRequest req;
        req.url = source;
        req.timeoutSeconds = settings.httpTimeoutSeconds;
        req.maxBodyBytes = settings.httpMaxBodyBytes;
        world.platform().http().request(std::move(req), [done](const eng::HttpResponse& r) {
            done(r.status, r.body, r.error);
        });
        return;
    }
    // A file or no source: answered in the next frame, as a reply would be.
    std::string body, error;
    // A file that was read counts as status 200, so finish() treats it like a good HTTP answer.
    // Failures leave 0 and carry their reason in the error text.
    int status = 0;
    if (source.empty()) error = "no remote configuration address is set";
    else if (eng::readBoundedFile(source, settings.httpMaxBodyBytes, body, error)) status = 200;
    world.scheduler().after(&owner, 0, [done, status, body, error] { done(status, body, error); });
}

void RemoteConfigService::finish(eng::Component& owner, int status, const std::string& body, const std::string& error) {
    lastFailureReason = FailureReason::None;
    lastError.clear();
    std::string why = error;
    // A transport error takes precedence over the status. A 429 gets its own reason and an end
    // time 60 seconds from now.
    if (why.empty() && status == 429) {
        lastFetchStatus = FetchStatus::Failure;
        lastFailureReason = FailureReason::Throttled;
        throttledEndTime = utcText(kThrottleSeconds);
        lastError = "the server asks to wait (429)";
        owner.world().log("[RemoteConfigService] fetch failed: " + lastError);
        return;
    }
    if (why.empty() && status != 200) why = "the server answered " + std::to_string(status);
    std::optional<RemoteValues> values;
    if (why.empty()) values = parseRemoteValues(body, why);
    // Failure leaves the fetched and active tables alone, so values from an earlier fetch that
    // still wait for activation are not lost.
    if (!values) {
        lastFetchStatus = FetchStatus::Failure;
        lastFailureReason = FailureReason::Error;
        lastError = why;
        owner.world().log("[RemoteConfigService] fetch failed: " + clipForLog(why));
        return;
    }
    fetched_ = std::move(*values);
    haveFetched_ = true;
    fetchTime = utcText();
    lastFetchStatus = FetchStatus::Success;
}

bool RemoteConfigService::activate() {
    if (!haveFetched_) return false;
    // Replaces the whole table rather than merging. A key absent from the new reply falls back to
    // its default, even if it was active before.
    active_ = std::move(fetched_);
    fetched_.clear();
    haveFetched_ = false;
    return true;
}

std::string RemoteConfigService::getString(const std::string& key) const {
    // An active value that is empty text still wins over the default, because presence of the key
    // decides.
    if (auto it = active_.find(key); it != active_.end()) return it->second;
    if (auto it = defaults_.find(key); it != defaults_.end()) return it->second;
    return "";
}

std::vector<std::string> RemoteConfigService::keys() const {
    std::set<std::string> all;
    for (auto& [k, v] : active_) all.insert(k);
    for (auto& [k, v] : defaults_) all.insert(k);
    return {all.begin(), all.end()};
}

}  // namespace th
