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
    // Background requests (analytics uploads) are left out, as nothing waits for them.
    bool pending() const override { return waited_ > 0; }

    // When set, every request fails at once (the offline option).
    bool offline = false;

    // Called by the page when a fetch ends.
    void finished(int id, eng::HttpResponse response);

private:
    int nextId_ = 1;
    struct InFlight {
        std::function<void(const eng::HttpResponse&)> onDone;
        bool background = false;
    };
    std::map<int, InFlight> inFlight_;  // until their reply is handed over
    size_t waited_ = 0;                 // of those, the ones that are not background
    std::vector<std::pair<int, eng::HttpResponse>> done_;
};

}  // namespace web
