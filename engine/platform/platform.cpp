/*
 * Holds the behaviour shared by the platform backends: links, random draws, the event stream, the
 * small-file cache, and the default audio and HTTP objects. Logs, opened links and sounds all pass
 * through emit, which hands them to the attached sink or holds early log lines until there is one.
 * The offline HTTP client queues its failures and delivers them from poll, so callers see the same
 * order of events as with a real reply.
 */
#include "engine/platform/platform.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace eng {

// The audio and video objects receive *this while the platform is still being built, so their
// constructors may store the reference but must not call through it.
Platform::Platform()
    : http_(std::make_unique<NoHttpClient>()),
      audio_(std::make_unique<EventAudioOut>(*this)),
      apps_(std::make_unique<StandInInstalledApps>()),
      video_(std::make_unique<StandInVideoPlayback>(*this)) {}

bool Platform::internetReachable() { return !forcedOffline; }

bool Platform::openURL(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    bool allowed = starts("http://") || starts("https://") || starts("market://");
    bool clean = url.find_first_of(" \t\r\n\"'`") == std::string::npos;
    if (!allowed || !clean) {
        log("Refused to open a link that is not http, https or market: " + url.substr(0, 200));
        return false;
    }
    emit({{"type", "url"}, {"url", url}});
    launchURL(url);
    return true;
}

void Platform::launchURL(const std::string&) {}

// The draws are mapped from the generator's raw numbers by hand: the standard distributions differ
// between standard libraries, and a seeded run must draw the same in the window and the browser.
int Platform::randomRange(int lo, int hi) {
    // An empty or reversed range returns lo without drawing, so the generator does not advance.
    if (hi <= lo) return lo;
    // Widening before subtracting keeps the full int range from overflowing. With lo 3 and hi 7
    // the span is 4, and a raw draw of 10 gives 3 + 10 % 4 = 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    return static_cast<int>(lo + static_cast<int64_t>(rng_() % span));
}

float Platform::randomFloat(float lo, float hi) {
    if (hi <= lo) return lo;
    const float unit = static_cast<float>(rng_() >> 40) * 0x1p-24f;  // [0, 1) from 24 bits
    const float value = lo + (hi - lo) * unit;
    // Rounding can land on hi: from 1 to 2, the largest unit gives 2 - 2^-24, which rounds to 2.
    // Returning lo keeps hi excluded.
    return value < hi ? value : lo;
}

void Platform::log(const std::string& text) {
    if (logToStderr) std::cerr << text << "\n";
    emit({{"type", "log"}, {"text", text}});
}

void Platform::emit(const nlohmann::json& event) {
    // The object test comes before value(), which throws on anything that is not an object.
    if (eventSink) eventSink(event);
    else if (heldLogs_.size() < kHeldLogLines && event.is_object() && event.value("type", "") == "log") heldLogs_.push_back(event);
}

void Platform::attachEventSink(std::function<void(const nlohmann::json&)> sink) {
    eventSink = std::move(sink);
    // Taken out before replay, so a sink that logs while being called does not disturb the list
    // being walked.
    std::vector<nlohmann::json> held = std::move(heldLogs_);
    heldLogs_.clear();
    if (eventSink)
        for (auto& e : held) eventSink(e);
}

void EventAudioOut::playEffect(const std::string& id, float volume) {
    p_.emit({{"type", "sound"}, {"id", id}, {"volume", volume}});
}

void EventAudioOut::setMusic(bool playing, float volume) {
    p_.emit({{"type", "music"}, {"playing", playing}, {"volume", volume}});
}

void NoHttpClient::request(HttpRequest req, std::function<void(const HttpResponse&)> onDone) {
    if (!req.background) ++waited_;
    queue_.push_back([req, onDone] {
        HttpResponse r;
        r.error = "no network for " + req.url;
        onDone(r);
    });
}

void NoHttpClient::poll() {
    // The queue is moved out and the count reset before any callback runs. A callback may make a
    // new request, which then waits for the next poll and is counted afresh.
    auto q = std::move(queue_);
    queue_.clear();
    waited_ = 0;
    for (auto& f : q) f();
}

namespace {

// The key becomes a file name under cacheDir, so separators and a leading dot are refused, which
// rules out "..".
bool cacheKeyOk(const std::string& key) {
    if (key.empty() || key.size() > 200 || key[0] == '.') return false;
    for (char c : key)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_' && c != '-') return false;
    return true;
}

}  // namespace

bool Platform::readCache(const std::string& key, std::string& out) {
    if (!cacheKeyOk(key)) return false;
    if (auto it = cache_.find(key); it != cache_.end()) {
        out = it->second;
        return true;
    }
    if (cacheDir.empty()) return false;
    std::ifstream in(std::filesystem::path(cacheDir) / key, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    // A file found on disk is also kept in memory, so later reads of the key skip the disk.
    out = cache_[key] = ss.str();
    return true;
}

void Platform::writeCache(const std::string& key, const std::string& data) {
    if (!cacheKeyOk(key)) return;
    cache_[key] = data;
    if (cacheDir.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(cacheDir, ec);
    // Written beside and renamed over, so a crash never leaves half a file.
    std::filesystem::path file = std::filesystem::path(cacheDir) / key;
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        // The enclosing block closes the stream, and so flushes it, before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out << data;
        if (!out) return;
    }
    std::filesystem::rename(tmp, file, ec);
}

}  // namespace eng
