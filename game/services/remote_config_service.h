#pragma once
// The stand-in for the remote configuration service: a table of defaults, one fetch of remote
// values (over HTTP from the configured address, or from a file), the status of the last fetch,
// and activation of what was fetched. Replies are handled on the main thread.
#include <functional>
#include <string>
#include <vector>

#include "game/services/remote_config_values.h"

namespace eng {
class Component;
}

namespace th {

class RemoteConfigService {
public:
    enum class TaskState { Completed, Faulted, Canceled };
    enum class FetchStatus { NoFetchYet, Pending, Success, Failure };
    enum class FailureReason { None, Error, Throttled };
    static constexpr double kThrottleSeconds = 60;

    void setDefaults(RemoteValues defaults) { defaults_ = std::move(defaults); }
    // Fetches from `source` (an http(s) address or a file path; empty: no source). `onDone` runs on
    // the main thread, in a later frame, while `owner` lives. The status fields are set before it.
    void fetch(eng::Component& owner, const std::string& source, std::function<void(TaskState)> onDone);
    // Makes the fetched values the active ones; false when there was nothing new.
    bool activate();

    // The active value, else the default, else the empty text.
    std::string getString(const std::string& key) const;
    // Every key with a value (active or default), sorted.
    std::vector<std::string> keys() const;

    FetchStatus lastFetchStatus = FetchStatus::NoFetchYet;
    FailureReason lastFailureReason = FailureReason::None;
    std::string throttledEndTime;  // UTC, when throttled
    std::string fetchTime;         // UTC of the last successful fetch
    std::string lastError;         // why the last fetch failed

private:
    void finish(eng::Component& owner, int status, const std::string& body, const std::string& error);
    RemoteValues defaults_, active_, fetched_;
    bool haveFetched_ = false;
};

// UTC time as "2024-05-01T12:00:00Z".
std::string utcText(double secondsFromNow = 0);

}  // namespace th
