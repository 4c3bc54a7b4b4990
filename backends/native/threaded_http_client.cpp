/*
 * Runs each accepted request on its own detached thread and brings the result back to the thread
 * that calls poll(). request() records a Job in jobs_, and the worker later pushes its reply with
 * the job's id into a mutex-guarded queue. poll() matches those replies to jobs, times out the
 * overdue ones and then runs the callbacks. Workers never touch jobs_, so it has no lock, and
 * request(), poll() and pending() belong on one thread.
 */
#include "backends/native/threaded_http_client.h"

#include "backends/native/http_transport.h"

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
    job.background = req.background;
    std::string base, path;
    if (offline || !splitUrl(req.url, base, path)) {
        // A request that fails here is still queued, as already finished, so its callback runs
        // from poll() and not inside request().
        job.finished = true;
        job.response.error = offline ? "offline" : "not an http or https address: " + req.url;
        jobs_.push_back(std::move(job));
        return;
    }
    std::string error;
    HttpPerform perform = loadHttpPerform(error);
    if (!perform) {
        job.finished = true;
        job.response.error = "request failed: " + error;
        jobs_.push_back(std::move(job));
        return;
    }
    uint64_t id = job.id;
    const int64_t deadline =
        std::chrono::duration_cast<std::chrono::nanoseconds>(job.deadline.time_since_epoch()).count();
    jobs_.push_back(std::move(job));
    // The copied pointer keeps the queue alive for a worker that outlasts the client.
    auto shared = shared_;
    std::thread([shared, id, req, base, path, deadline, perform] {
        eng::HttpResponse r;
        perform(req, base, path, deadline, r);
        std::lock_guard<std::mutex> lock(shared->m);
        shared->done.push_back({id, std::move(r)});
    }).detach();  // it holds only the shared queue and ends by its deadline
}

void ThreadedHttpClient::poll() {
    // A worker holds the lock only to add its reply; if one is doing so now, its reply waits for
    // the next frame rather than this frame waiting for it.
    if (std::unique_lock<std::mutex> lock(shared_->m, std::try_to_lock); lock.owns_lock()) {
        // A reply whose job has already timed out matches nothing and is dropped by the clear
        // below.
        for (auto& [id, r] : shared_->done)
            for (auto& j : jobs_)
                if (j.id == id && !j.finished) {
                    j.finished = true;
                    j.response = std::move(r);
                }
        shared_->done.clear();
    }
    // Replies are taken before deadlines are checked, so one collected in this call wins over a
    // timeout.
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
    // A finished job still counts until poll() takes it out to deliver it.
    for (const Job& j : jobs_)
        if (!j.background) return true;
    return false;
}

}  // namespace native
