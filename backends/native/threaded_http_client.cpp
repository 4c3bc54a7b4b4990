#include "backends/native/threaded_http_client.h"

#include <httplib.h>

#include <condition_variable>

namespace native {

bool splitUrl(const std::string& url, std::string& base, std::string& path) {
    size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    std::string s = url.substr(0, scheme);
    if (s != "http" && s != "https") return false;
    size_t slash = url.find('/', scheme + 3);
    base = url.substr(0, slash);
    path = slash == std::string::npos ? "/" : url.substr(slash);
    return base.size() > scheme + 3;
}

namespace {

using SteadyClock = std::chrono::steady_clock;

// Runs one request on the calling (worker) thread. A watchdog shuts the connection down at the
// deadline, so a server that answers slowly or trickles its reply cannot keep the worker beyond
// the total time limit; the body is read in pieces and refused beyond the body limit.
eng::HttpResponse perform(const eng::HttpRequest& req, const std::string& base, const std::string& path,
                          SteadyClock::time_point deadline) {
    eng::HttpResponse r;
    struct Watch {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        httplib::Client* cli = nullptr;
    };
    auto watch = std::make_shared<Watch>();
    try {
        httplib::Client cli(base);
        auto limit = std::chrono::duration_cast<std::chrono::microseconds>(deadline - SteadyClock::now());
        if (limit.count() <= 0) limit = std::chrono::microseconds(1000);
        auto secs = static_cast<time_t>(limit.count() / 1000000);
        auto usecs = static_cast<time_t>(limit.count() % 1000000);
        cli.set_connection_timeout(secs, usecs);
        cli.set_read_timeout(secs, usecs);
        cli.set_write_timeout(secs, usecs);
        cli.set_follow_location(false);
        cli.set_keep_alive(false);
        {
            std::lock_guard<std::mutex> lock(watch->m);
            watch->cli = &cli;
        }
        std::thread watchdog([watch, deadline] {
            std::unique_lock<std::mutex> lock(watch->m);
            if (!watch->cv.wait_until(lock, deadline, [&] { return watch->done; }) && watch->cli) watch->cli->stop();
        });
        std::string body;
        bool tooBig = false, late = false;
        httplib::Request hreq;
        hreq.method = req.method;
        hreq.path = path;
        hreq.headers = httplib::Headers(req.headers.begin(), req.headers.end());
        if (req.method != "GET" && req.method != "HEAD") {
            hreq.body = req.body;
            hreq.set_header("Content-Type", req.contentType);
        }
        hreq.content_receiver = [&](const char* data, size_t len, uint64_t, uint64_t) {
            if (SteadyClock::now() >= deadline) {
                late = true;
                return false;
            }
            if (body.size() + len > req.maxBodyBytes) {
                tooBig = true;
                return false;
            }
            body.append(data, len);
            return true;
        };
        httplib::Result res = cli.send(hreq);
        {
            std::lock_guard<std::mutex> lock(watch->m);
            watch->done = true;
            watch->cli = nullptr;
        }
        watch->cv.notify_all();
        watchdog.join();
        if (tooBig) r.error = "reply larger than " + std::to_string(req.maxBodyBytes) + " bytes";
        else if (late || SteadyClock::now() >= deadline) r.error = "timed out";
        else if (!res) r.error = "request failed: " + httplib::to_string(res.error());
        else {
            r.status = res->status;
            r.body = std::move(body);
        }
    } catch (const std::exception& e) {
        r.error = std::string("request failed: ") + e.what();
    }
    return r;
}

}  // namespace

ThreadedHttpClient::~ThreadedHttpClient() = default;

void ThreadedHttpClient::request(eng::HttpRequest req, std::function<void(const eng::HttpResponse&)> onDone) {
    Job job;
    job.id = next_++;
    job.deadline = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(static_cast<int64_t>(req.timeoutSeconds * 1000));
    job.onDone = std::move(onDone);
    job.background = req.background;
    std::string base, path;
    if (offline || !splitUrl(req.url, base, path)) {
        job.finished = true;
        job.response.error = offline ? "offline" : "not an http or https address: " + req.url;
        jobs_.push_back(std::move(job));
        return;
    }
    uint64_t id = job.id;
    auto deadline = job.deadline;
    jobs_.push_back(std::move(job));
    auto shared = shared_;
    std::thread([shared, id, req, base, path, deadline] {
        eng::HttpResponse r = perform(req, base, path, deadline);
        std::lock_guard<std::mutex> lock(shared->m);
        shared->done.push_back({id, std::move(r)});
    }).detach();  // it holds only the shared queue and ends by its deadline
}

void ThreadedHttpClient::poll() {
    // A worker holds the lock only to add its reply; if one is doing so now, its reply waits for
    // the next frame rather than this frame waiting for it.
    if (std::unique_lock<std::mutex> lock(shared_->m, std::try_to_lock); lock.owns_lock()) {
        for (auto& [id, r] : shared_->done)
            for (auto& j : jobs_)
                if (j.id == id && !j.finished) {
                    j.finished = true;
                    j.response = std::move(r);
                }
        shared_->done.clear();
    }
    auto now = std::chrono::steady_clock::now();
    for (auto& j : jobs_)
        if (!j.finished && now >= j.deadline) {
            j.finished = true;
            j.response.error = "timed out";
        }
    // Callbacks may start new requests: take the finished ones out first.
    std::vector<Job> ready;
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (it->finished) {
            ready.push_back(std::move(*it));
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& j : ready)
        if (j.onDone) j.onDone(j.response);
}

bool ThreadedHttpClient::pending() const {
    for (const Job& j : jobs_)
        if (!j.background) return true;
    return false;
}

}  // namespace native
