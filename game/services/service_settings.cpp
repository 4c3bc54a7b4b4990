/*
 * Holds the one set of service settings and replaces it when the app configures its services. New
 * values are gathered in a local copy that starts from the defaults, checked there, and then
 * published in one assignment. The analytics log is restarted with the same values. Configuring
 * and resetting both also clear the state that promotion and reward code keeps in statics for one
 * run.
 */
#include "game/services/service_settings.h"

#include "engine/platform/http.h"
#include "engine/scene/world.h"
#include "game/services/ads/admob_reward_manager.h"
#include "game/services/analytics_log.h"
#include "game/services/promotion/check_admob_flag_manager.h"
#include "game/services/promotion/my_movie_ad.h"
#include "game/services/promotion/device_stand_ins.h"

namespace th {

namespace {

// Built on first use and later assigned in place, so a reference from serviceSettings() stays
// valid but shows the new values after a change.
ServiceSettings& current() {
    static ServiceSettings s;
    return s;
}

// What lasts for one run of the app starts over with each run (and each test world).
void startNewRun() {
    // These are statics and outlive a world, so without this a second run in the same process
    // would begin with the flags of the first.
    CheckAdmobFlagManager::resetRun();
    MyMovieAd::OpenedAdFlag = false;
    AdmobRewardManager::resetRun();
}

}  // namespace

const ServiceSettings& serviceSettings() { return current(); }

void readTextSetting(const nlohmann::json& settings, const char* key, std::string& out,
                     const std::function<void(const std::string&)>& log) {
    if (!settings.is_object() || !settings.contains(key)) return;
    // The message names the key and leaves out the value, which matters because the attribution
    // key is read through here too.
    if (settings[key].is_string()) out = settings[key].get<std::string>();
    else log(std::string("[Settings] \"") + key + "\" must be text; it is ignored");
}

void resetServiceSettings() {
    startNewRun();
    current() = ServiceSettings{};
    AnalyticsLog::instance().reset(ServiceSettings{});
}

void configureServices(eng::World& world, const nlohmann::json& settings) {
    startNewRun();
    ServiceSettings s;
    auto log = [&world](const std::string& line) { world.log(line); };
    auto text = [&](const char* key, std::string& out) { readTextSetting(settings, key, out, log); };
    // Both bounds are inclusive, and a value outside them is refused rather than clamped: a time
    // limit of 0.05 is logged and 5.0 stays. The result is converted to the type of the field it
    // fills.
    auto number = [&](const char* key, double lo, double hi, auto& out) {
        if (!settings.is_object() || !settings.contains(key)) return;
        const auto& v = settings[key];
        if (v.is_number() && v.template get<double>() >= lo && v.template get<double>() <= hi)
            out = v.template get<std::decay_t<decltype(out)>>();
        else
            world.log(std::string("[Settings] \"") + key + "\" must be a number from " + std::to_string(lo) + " to " +
                      std::to_string(hi) + "; the default is kept");
    };
    text("remoteConfigUrl", s.remoteConfigUrl);
    text("analyticsCollectorUrl", s.analyticsCollectorUrl);
    text("attributionKey", s.attributionKey);
    text("promotionServer", s.promotionServer);
    text("dataDir", s.dataDir);
    number("httpTimeoutSeconds", 0.1, 60.0, s.httpTimeoutSeconds);
    number("httpMaxBodyBytes", 1024.0, 64.0 * 1024 * 1024, s.httpMaxBodyBytes);
    // Events are only ever sent over http or https; any other address would be retried forever.
    if (!s.analyticsCollectorUrl.empty() && !eng::isHttpAddress(s.analyticsCollectorUrl)) {
        world.log("[Settings] \"analyticsCollectorUrl\" must be an http or https address; events stay in the local file");
        s.analyticsCollectorUrl.clear();
    }
    // Clearing the address is what switches the features off, since promotionAddress() returns
    // empty text when no server is set.
    if (!s.promotionServer.empty() && !eng::isHttpAddress(s.promotionServer)) {
        world.log("[Settings] \"promotionServer\" must be an http or https address; the promotion features stay off");
        s.promotionServer.clear();
    }
    configureDeviceStandIns(world, settings);
    // Published after the checks above, so serviceSettings() does not expose an address that was
    // refused.
    current() = s;
    AnalyticsLog::instance().reset(s);
}

}  // namespace th
