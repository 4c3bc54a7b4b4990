#pragma once
// The ad settings: the mediation SDK key and the four ad unit identifiers (issued per app, read
// from the settings file, never logged), and how the stand-in ad network behaves so every path
// can be driven: always fill, never fill, or fill slowly; a number of first loads that fail; a
// load latency; the length of the placeholder videos.
#include <nlohmann/json.hpp>

#include <string>

namespace eng {
class World;
}

namespace th {

enum class AdFill { Fill, NoFill, Slow };

struct AdSettings {
    std::string sdkKey;
    std::string bannerAdUnitId, mrecAdUnitId, interstitialAdUnitId, rewardedAdUnitId;
    std::string legacyRewardedAndroidId, legacyRewardedIosId;  // the older rewarded-video component's
    std::string testDeviceId;  // added to the older component's requests: 32 hexadecimal digits
    AdFill fill = AdFill::Fill;
    int loadFailures = 0;           // the first N loads fail (every format counts)
    double latencySeconds = 0;      // time a load takes with fill
    double slowLatencySeconds = 6;  // time a load takes with slow fill
    double videoSeconds = 5;        // countdown of the rewarded video
    double interstitialSeconds = 3; // countdown of the interstitial
};

// The settings in force (defaults until configureAds runs).
const AdSettings& adSettings();
AdSettings& mutableAdSettings();  // tests
// Reads "adSdkKey", "adUnits" {"banner","mrec","interstitial","rewarded","legacyRewardedAndroid",
// "legacyRewardedIos"}, "adTestDeviceId", "ads"
// ("fill"|"nofill"|"slow", the --ads option), "adLoadFailures", "adLatencySeconds",
// "adSlowLatencySeconds", "adVideoSeconds", "adInterstitialSeconds". Values of the wrong type are
// logged by key (never by value) and left at their defaults.
void configureAds(eng::World& world, const nlohmann::json& settings);
void resetAdSettings();

}  // namespace th
