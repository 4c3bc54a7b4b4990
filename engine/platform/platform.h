#pragma once
// The machine as the game sees it: language, reachability, identity, URLs, randomness, the log and
// the event stream the headless driver shows, HTTP and audio output.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/device_apps.h"
#include "engine/platform/http.h"

namespace eng {

class PrefStore;

// Sound output: the headless backend reports, the window backend mixes.
class AudioOut {
public:
    virtual ~AudioOut() = default;
    virtual void playEffect(const std::string& id, float volume) = 0;
    virtual void setMusic(bool playing, float volume) = 0;
};

class Platform {
public:
    Platform();
    virtual ~Platform() = default;

    // System language as a tag: "ja", "en", "zh-Hans", "zh-Hant", "zh", "fr", ...
    std::string language = "en";
    std::string appId = "com.example.trickhouse";
    std::string appVersion = "1.0.0";
    bool forcedOffline = false;
    bool logToStderr = true;
    // Developer panels and buttons (the --debug option); never set in a player's normal run.
    bool debugTools = false;
    // The part of the screen not covered by notches or system bars, in canvas units (1080x1920,
    // y down); the whole canvas unless the backend knows better.
    Rect safeArea{0, 0, 1080, 1920};

    // Whether the internet can be reached now (false when forced offline).
    virtual bool internetReachable();
    // Opens http, https and market links; anything else is logged and refused. Never uses a shell.
    bool openURL(const std::string& url);
    virtual void launchURL(const std::string& url);

    void seed(uint64_t s) { rng_.seed(s); }
    std::mt19937_64& rng() { return rng_; }
    // Uniform integer in [lo, hi).
    int randomRange(int lo, int hi);
    float randomFloat(float lo, float hi);

    void log(const std::string& text);
    // Events for the driver's stream ({"type":...}); dropped when nobody listens, except the first
    // log lines, which are held until a listener attaches (start-up messages such as the store's).
    void emit(const nlohmann::json& event);
    std::function<void(const nlohmann::json&)> eventSink;
    // Sets the listener and hands it the log lines held so far.
    void attachEventSink(std::function<void(const nlohmann::json&)> sink);
    static constexpr size_t kHeldLogLines = 100;

    // Small files the game can make again (pictures of outcomes seen): kept in memory, and also in
    // `cacheDir` when a backend sets one, so they outlast the run. Keys are file names
    // ([A-Za-z0-9._-]); anything else is refused.
    std::string cacheDir;
    bool readCache(const std::string& key, std::string& out);
    void writeCache(const std::string& key, const std::string& data);

    HttpClient& http() { return *http_; }
    void setHttp(std::unique_ptr<HttpClient> h) { http_ = std::move(h); }
    // What the backend provides for storage and the network, so nothing above the backends names
    // an implementation. A store opener returns null when the file cannot hold the store; with no
    // opener progress stays in memory, and with no HTTP maker every request fails.
    using StoreOpener =
        std::function<std::unique_ptr<PrefStore>(const std::string& path, const std::function<void(const std::string&)>& log)>;
    using HttpMaker = std::function<std::unique_ptr<HttpClient>(bool offline)>;
    StoreOpener openStore;
    HttpMaker makeHttp;

    AudioOut& audio() { return *audio_; }
    void setAudio(std::unique_ptr<AudioOut> a) { audio_ = std::move(a); }
    InstalledApps& installedApps() { return *apps_; }
    void setInstalledApps(std::unique_ptr<InstalledApps> a) { apps_ = std::move(a); }
    VideoPlayback& videoPlayback() { return *video_; }
    void setVideoPlayback(std::unique_ptr<VideoPlayback> v) { video_ = std::move(v); }

private:
    std::vector<nlohmann::json> heldLogs_;
    std::map<std::string, std::string> cache_;
    std::mt19937_64 rng_{12345};
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<AudioOut> audio_;
    std::unique_ptr<InstalledApps> apps_;
    std::unique_ptr<VideoPlayback> video_;
};

// Reports sounds as driver events.
class EventAudioOut : public AudioOut {
public:
    explicit EventAudioOut(Platform& p) : p_(p) {}
    void playEffect(const std::string& id, float volume) override;
    void setMusic(bool playing, float volume) override;

private:
    Platform& p_;
};

}  // namespace eng
