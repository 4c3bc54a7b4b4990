// The native HTTP client's wire half (cpp-httplib), loaded by the client when it first sends
// (see backends/native/http_transport.h).
#include <httplib.h>

#include <condition_variable>

#include "backends/native/http_transport.h"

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

extern "C" void trickhouse_http_perform(const eng::HttpRequest& req, const std::string& base, const std::string& path,
                                        int64_t deadlineNs, eng::HttpResponse& out) {
    out = perform(req, base, path, SteadyClock::time_point(std::chrono::nanoseconds(deadlineNs)));
}
