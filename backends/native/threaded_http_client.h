#pragma once
// HTTP on worker threads (cpp-httplib). Requests return at once; replies, failures and timeouts
// are delivered on the main thread by poll(), which never waits for a worker. A request that
// outlives its total time limit is answered with a timeout at the limit and its connection is shut
// down; a reply body beyond the request's limit fails the request.
#include <chrono>
#include <functional>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/http.h"

namespace native {

class ThreadedHttpClient : public eng::HttpClient {
public:
    ThreadedHttpClient() = default;
    ~ThreadedHttpClient() override;
    void request(eng::HttpRequest req, std::function<void(const eng::HttpResponse&)> onDone) override;
    void poll() override;
    bool pending() const override;
    // When set, every request fails at once (the --offline option).
    bool offline = false;

private:
    struct Job {
        uint64_t id;
        std::chrono::steady_clock::time_point deadline;
        std::function<void(const eng::HttpResponse&)> onDone;
        bool finished = false;
        bool background = false;
        eng::HttpResponse response;
    };
    struct Shared {
        std::mutex m;
        std::vector<std::pair<uint64_t, eng::HttpResponse>> done;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::deque<Job> jobs_;
    uint64_t next_ = 1;
};

// Splits "http://host:port/path" into its parts; false for anything that is not http or https.
bool splitUrl(const std::string& url, std::string& schemeHostPort, std::string& path);

}  // namespace native
