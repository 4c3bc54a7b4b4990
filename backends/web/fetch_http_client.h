#pragma once
// HTTP through the browser's fetch: a request returns at once; the reply (or the time limit, or a
// body past the size limit) arrives between frames and is handed over on the next poll.
#include <functional>
#include <map>
#include <vector>

#include "engine/platform/http.h"

namespace web {

class FetchHttpClient : public eng::HttpClient {
public:
    FetchHttpClient();
    ~FetchHttpClient() override;
    void request(eng::HttpRequest req, std::function<void(const eng::HttpResponse&)> onDone) override;
    void poll() override;
    bool pending() const override { return !inFlight_.empty() || !done_.empty(); }

    // When set, every request fails at once (the offline option).
    bool offline = false;

    // Called by the page when a fetch ends.
    void finished(int id, eng::HttpResponse response);

private:
    int nextId_ = 1;
    std::map<int, std::function<void(const eng::HttpResponse&)>> inFlight_;
    std::vector<std::pair<int, eng::HttpResponse>> done_;
};

}  // namespace web
