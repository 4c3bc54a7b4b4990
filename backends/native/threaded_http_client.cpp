#include "backends/native/threaded_http_client.h"

#include <httplib.h>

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

ThreadedHttpClient::~ThreadedHttpClient() = default;

void ThreadedHttpClient::request(eng::HttpRequest req, std::function<void(const eng::HttpResponse&)> onDone) {
    Job job;
    job.id = next_++;
    job.deadline = std::chrono::steady_clock::now() +
                   std::chrono::milliseconds(static_cast<int64_t>(req.timeoutSeconds * 1000));
    job.onDone = std::move(onDone);
    std::string base, path;
    if (offline || !splitUrl(req.url, base, path)) {
        job.finished = true;
        job.response.error = offline ? "offline" : "not an http or https address: " + req.url;
        jobs_.push_back(std::move(job));
        return;
    }
    uint64_t id = job.id;
    jobs_.push_back(std::move(job));
    auto shared = shared_;
    std::thread([shared, id, req, base, path] {
        eng::HttpResponse r;
        try {
            httplib::Client cli(base);
            auto secs = std::max(1, static_cast<int>(req.timeoutSeconds + 0.999));
            cli.set_connection_timeout(secs, 0);
            cli.set_read_timeout(secs, 0);
            cli.set_write_timeout(secs, 0);
            cli.set_follow_location(false);
            httplib::Headers headers(req.headers.begin(), req.headers.end());
            std::string body;
            bool tooBig = false;
            auto receive = [&](const char* data, size_t len) {
                if (body.size() + len > req.maxBodyBytes) {
                    tooBig = true;
                    return false;
                }
                body.append(data, len);
                return true;
            };
            httplib::Result res{nullptr, httplib::Error::Unknown};
            if (req.method == "POST") {
                res = cli.Post(path, headers, req.body, req.contentType);
                if (res && res->body.size() > req.maxBodyBytes) tooBig = true;
                else if (res) body = res->body;
            } else {
                res = cli.Get(path, headers, receive);
            }
            if (tooBig) r.error = "reply larger than " + std::to_string(req.maxBodyBytes) + " bytes";
            else if (!res) r.error = "request failed: " + httplib::to_string(res.error());
            else {
                r.status = res->status;
                r.body = std::move(body);
            }
        } catch (const std::exception& e) {
            r.error = std::string("request failed: ") + e.what();
        }
        std::lock_guard<std::mutex> lock(shared->m);
        shared->done.push_back({id, std::move(r)});
    }).detach();  // it holds only the shared queue and ends by its own time limit
}

void ThreadedHttpClient::poll() {
    {
        std::lock_guard<std::mutex> lock(shared_->m);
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

bool ThreadedHttpClient::pending() const { return !jobs_.empty(); }

}  // namespace native
