#pragma once
// HTTP behind an interface whose callers never block: a request returns at once and its reply is
// delivered on the main thread by `poll`, which the frame calls.
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::string body;
    std::string contentType = "application/json";
    std::map<std::string, std::string> headers;
    double timeoutSeconds = 5.0;        // total time limit
    size_t maxBodyBytes = 256 * 1024;   // replies beyond this fail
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
    virtual bool pending() const = 0;
};

// Fails every request (offline runs and tests without a server).
class NoHttpClient : public HttpClient {
public:
    void request(HttpRequest, std::function<void(const HttpResponse&)> onDone) override;
    void poll() override;
    bool pending() const override { return !queue_.empty(); }

private:
    std::vector<std::function<void()>> queue_;
};

}  // namespace eng
