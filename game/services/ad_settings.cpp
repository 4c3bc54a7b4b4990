/*
 * Holds the one set of ad settings for the process and fills it from a JSON object. configureAds
 * starts from the defaults, overwrites each value that has the right type and range, logs the ones
 * that do not, and stores the result in a single step at the end. Readers and writers reach the
 * same object through the accessors.
 */
#include "game/services/ad_settings.h"

#include "engine/scene/world.h"

namespace th {

namespace {
// Created on first use and kept until the program ends, so references handed out stay valid and
// show later changes.
AdSettings& current() {
    static AdSettings s;
    return s;
}
}  // namespace

const AdSettings& adSettings() { return current(); }
AdSettings& mutableAdSettings() { return current(); }
void resetAdSettings() { current() = AdSettings{}; }

void configureAds(eng::World& world, const nlohmann::json& settings) {
    // Starting from fresh defaults means a key left out now does not keep its value from an
    // earlier call.
    AdSettings s;
    // Anything but an object puts the defaults in force, without a log line.
    if (!settings.is_object()) {
        current() = s;
        return;
    }
    auto complain = [&](const std::string& key, const char* want) {
        world.log("[Settings] \"" + key + "\" must be " + want + "; the default is kept");
    };
    // `key` is looked up in `obj`, while `shown` is the full dotted name for the log. A missing
    // key is passed over silently.
    auto text = [&](const nlohmann::json& obj, const std::string& key, const std::string& shown, std::string& out) {
        if (!obj.contains(key)) return;
        if (obj[key].is_string()) out = obj[key].get<std::string>();
        else complain(shown, "text");
    };
    auto number = [&](const char* key, double lo, double hi, auto& out) {
        if (!settings.contains(key)) return;
        const auto& v = settings[key];
        // Both ends of the range are accepted: 1000 load failures are taken, while 1001 is logged
        // and leaves the default.
        if (v.is_number() && v.template get<double>() >= lo && v.template get<double>() <= hi)
            out = static_cast<std::decay_t<decltype(out)>>(v.template get<double>());
        else
            complain(key, ("a number from " + std::to_string(lo) + " to " + std::to_string(hi)).c_str());
    };
    text(settings, "adSdkKey", "adSdkKey", s.sdkKey);
    text(settings, "adTestDeviceId", "adTestDeviceId", s.testDeviceId);
    if (settings.contains("adUnits")) {
        const auto& units = settings["adUnits"];
        if (units.is_object()) {
            text(units, "banner", "adUnits.banner", s.bannerAdUnitId);
            text(units, "mrec", "adUnits.mrec", s.mrecAdUnitId);
            text(units, "interstitial", "adUnits.interstitial", s.interstitialAdUnitId);
            text(units, "rewarded", "adUnits.rewarded", s.rewardedAdUnitId);
            text(units, "legacyRewardedAndroid", "adUnits.legacyRewardedAndroid", s.legacyRewardedAndroidId);
            text(units, "legacyRewardedIos", "adUnits.legacyRewardedIos", s.legacyRewardedIosId);
        } else {
            complain("adUnits", "an object");
        }
    }
    if (settings.contains("ads")) {
        const auto& v = settings["ads"];
        // A value that is not text becomes an empty mode, which matches no name and so ends in the
        // complaint.
        std::string mode = v.is_string() ? v.get<std::string>() : "";
        if (mode == "fill") s.fill = AdFill::Fill;
        else if (mode == "nofill") s.fill = AdFill::NoFill;
        else if (mode == "slow") s.fill = AdFill::Slow;
        else complain("ads", "fill, nofill or slow");
    }
    number("adLoadFailures", 0, 1000, s.loadFailures);
    number("adLatencySeconds", 0, 600, s.latencySeconds);
    number("adSlowLatencySeconds", 0, 600, s.slowLatencySeconds);
    number("adVideoSeconds", 0, 120, s.videoSeconds);
    number("adInterstitialSeconds", 0, 120, s.interstitialSeconds);
    current() = s;
}

}  // namespace th
