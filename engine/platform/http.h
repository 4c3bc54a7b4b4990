#pragma once
// HTTP behind an interface whose callers never block: a request returns at once and its reply is
// delivered on the main thread by `poll`, which the frame calls.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

// Whether url names an http or https address (the only schemes requests are made to).
inline bool isHttpAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::string body;
    std::string contentType = "application/json";
    std::map<std::string, std::string> headers;
    double timeoutSeconds = 5.0;        // total time limit
    size_t maxBodyBytes = 256 * 1024;   // replies beyond this fail
    // Nothing in the game waits for the reply (analytics uploads): it does not count as pending,
    // so a run settles the same with or without the request on its way.
    bool background = false;
};

struct HttpResponse {
    int status = 0;          // 0 when no reply arrived
    std::string body;
    std::string error;       // empty on a reply
    bool ok() const { return error.empty() && status == 200; }
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual void request(HttpRequest req, std::function<void(const HttpResponse&)> onDone) = 0;
    // Delivers finished replies; called once per frame on the main thread.
    virtual void poll() = 0;
    // Whether a reply the game waits for is still to come (background requests do not count).
    virtual bool pending() const = 0;
};

// Fails every request (offline runs and tests without a server).
class NoHttpClient : public HttpClient {
public:
    void request(HttpRequest, std::function<void(const HttpResponse&)> onDone) override;
    void poll() override;
    bool pending() const override { return waited_ > 0; }

private:
    std::vector<std::function<void()>> queue_;
    size_t waited_ = 0;  // queued replies to requests that are not background
};

}  // namespace eng
