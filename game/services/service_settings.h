#pragma once
// The settings the outside services read: where the remote configuration comes from, where
// analytics go, the attribution key, the data folder and the limits of every request. The app
// passes its settings in once, before the first scene loads.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <string>

namespace eng {
class World;
}

namespace th {

struct ServiceSettings {
    std::string remoteConfigUrl;        // http(s) address or a file path; empty: no remote values
    std::string analyticsCollectorUrl;  // empty: events stay in the local file
    std::string attributionKey;         // never logged
    std::string promotionServer;        // base http(s) address of the promotion server; empty: none
    std::string dataDir;                // empty: no local analytics file
    double httpTimeoutSeconds = 5.0;    // total time limit of one request
    size_t httpMaxBodyBytes = 256 * 1024;
};

// The settings in force (defaults until configureServices runs).
const ServiceSettings& serviceSettings();
// Reads the service keys of the app's settings ("remoteConfigUrl", "analyticsCollectorUrl",
// "attributionKey", "promotionServer", "dataDir", "httpTimeoutSeconds", "httpMaxBodyBytes") and the
// device stand-ins' answers ("installedApps", "videoPlayback"); values of the wrong type are logged
// and left at their defaults. Also starts a fresh analytics log for the world.
void configureServices(eng::World& world, const nlohmann::json& settings);
// Reads the text value of settings[key] into out; a value of another type is logged and out keeps
// its default. A missing key changes nothing.
void readTextSetting(const nlohmann::json& settings, const char* key, std::string& out,
                     const std::function<void(const std::string&)>& log);
// Back to the defaults (tests).
void resetServiceSettings();

}  // namespace th
