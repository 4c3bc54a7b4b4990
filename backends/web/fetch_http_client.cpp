/*
 * Runs HTTP requests through the page and delivers their replies in poll. request files the
 * callback under a new id and starts js_fetch; the page later calls th_fetch_done, which passes
 * the reply to finished on g_client, where it waits in done_. Callbacks run only from poll, so a
 * caller has to keep polling to get its replies.
 */
#include "backends/web/fetch_http_client.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

namespace web {

namespace {

FetchHttpClient* g_client = nullptr;  // the page reports to the one client of the run

EM_JS(void, js_fetch, (int id, const char* method, const char* url, const char* body, const char* headers,
                       double timeoutMs, double maxBytes), {
    const m = UTF8ToString(method);
    const init = {method: m, headers: JSON.parse(UTF8ToString(headers)), cache: "no-store"};
    if (m !== "GET" && m !== "HEAD") init.body = UTF8ToString(body);
    const abort = new AbortController();
    init.signal = abort.signal;
    const timer = setTimeout(() => abort.abort(), timeoutMs);
    const report = (status, bytes, error) => {
        clearTimeout(timer);
        const b = _malloc(bytes.length + 1);
        HEAPU8.set(bytes, b);
        const n = lengthBytesUTF8(error) + 1;
        const e = _malloc(n);
        stringToUTF8(error, e, n);
        _th_fetch_done(id, status, b, bytes.length, e);
        _free(b);
        _free(e);
    };
    fetch(UTF8ToString(url), init).then(async (r) => {
        const reader = r.body ? r.body.getReader() : null;
        const parts = [];
        let total = 0;
        while (reader) {
            // The timer is cleared only in report, so the time limit covers reading the body as
            // well as waiting for the headers.
            const {done, value} = await reader.read();
            if (done) break;
            total += value.length;
            // Counted as the pieces arrive, so an oversized body is cut off without being read to
            // its end.
            if (total > maxBytes) {
                abort.abort();
                report(r.status, new Uint8Array(0), "reply larger than " + maxBytes + " bytes");
                return;
            }
            parts.push(value);
        }
        const all = new Uint8Array(total);
        let at = 0;
        for (const p of parts) { all.set(p, at); at += p.length; }
        report(r.status, all, "");
    }).catch((err) => {
        report(0, new Uint8Array(0), abort.signal.aborted ? "timed out" : String(err));
    });
});

}  // namespace

FetchHttpClient::FetchHttpClient() { g_client = this; }

FetchHttpClient::~FetchHttpClient() {
    // A newer client may have taken the slot; destroying the older one must not cut it off.
    if (g_client == this) g_client = nullptr;
}

void FetchHttpClient::request(eng::HttpRequest req, std::function<void(const eng::HttpResponse&)> onDone) {
    const int id = nextId_++;
    // Filed before the fetch or the offline reply, because finished drops ids it does not find
    // here.
    inFlight_[id] = {std::move(onDone), req.background};
    if (!req.background) ++waited_;
    if (offline) {
        eng::HttpResponse r;
        r.error = "offline";
        finished(id, r);
        return;
    }
    nlohmann::json headers = nlohmann::json::object();
    for (auto& [k, v] : req.headers) headers[k] = v;
    if (req.method != "GET" && !req.contentType.empty()) headers["Content-Type"] = req.contentType;
    // js_fetch turns these strings into JavaScript values before it returns, so the temporaries
    // need not outlive the call. The replace handler keeps dump from throwing on invalid UTF-8.
    js_fetch(id, req.method.c_str(), req.url.c_str(), req.body.c_str(),
             headers.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str(),
             req.timeoutSeconds * 1000.0, static_cast<double>(req.maxBodyBytes));
}

void FetchHttpClient::finished(int id, eng::HttpResponse response) {
    if (inFlight_.count(id)) done_.emplace_back(id, std::move(response));
}

void FetchHttpClient::poll() {
    // Taken out first, as a callback may call request, which when offline adds to done_ at once;
    // that reply waits for the next poll.
    auto ready = std::move(done_);
    done_.clear();
    for (auto& [id, response] : ready) {
        auto it = inFlight_.find(id);
        if (it == inFlight_.end()) continue;
        // The entry is removed before the callback runs, so pending no longer counts it and new
        // requests may change the map freely.
        auto onDone = std::move(it->second.onDone);
        if (!it->second.background) --waited_;
        inFlight_.erase(it);
        if (onDone) onDone(response);
    }
}

}  // namespace web

extern "C" EMSCRIPTEN_KEEPALIVE void th_fetch_done(int id, int status, const char* body, int length, const char* error) {
    if (!web::g_client) return;
    eng::HttpResponse r;
    r.status = status;
    // Copied by length, so zero bytes in the body survive; the page frees its buffers after this
    // call.
    r.body.assign(body, static_cast<size_t>(length));
    r.error = error;
    if (r.error.empty() && status == 0) r.error = "no reply";
    web::g_client->finished(id, std::move(r));
}
