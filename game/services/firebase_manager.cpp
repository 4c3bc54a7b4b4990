/*
 * Fetches the remote configuration, applies its values to the game and decides whether this player
 * belongs to the cohort. Init sets the defaults and starts the fetch; the answer reaches
 * OnFetchComplete, which on success activates the values and has applyFetchedValues read them one
 * after another into the fields, the ad facade and the stage controller. The controller gets the
 * remote scheme and stage order only when IsLogging is set, which ActivateLogging decides by
 * comparing the stored NEW_USER with APP_VER. update also drives the analytics upload.
 */
#include "game/services/firebase_manager.h"

#include <charconv>
#include <set>

#include "engine/core/number_text.h"
#include "engine/store/pref_store.h"
#include "game/core/stage_manager.h"
#include "game/services/analytics_log.h"
#include "game/services/max_ad_manager.h"
#include "game/services/service_settings.h"

namespace th {

ENG_REGISTER(FirebaseManager)
void FirebaseManager::describe(eng::TypeBuilder<FirebaseManager>& t) {
    t.field("hideStartBtn", &FirebaseManager::hideStartBtn, "stages start by themselves (no start button)");
    t.field("isShortTuto", &FirebaseManager::isShortTuto, "remote: short tutorial");
    t.field("isEasyMode", &FirebaseManager::isEasyMode, "remote: easy mode");
    t.field("first_inste_go", &FirebaseManager::first_inste_go, "remote: first play position counting for interstitials");
    t.field("showSkipPanel", &FirebaseManager::showSkipPanel, "remote: offer the skip panel after a game over");
    t.field("APP_VER", &FirebaseManager::APP_VER, "remote configuration version (cohort)");
    t.field("USER_STRING", &FirebaseManager::USER_STRING, "remote: logged only");
    t.field("remoteConfigIsReady", &FirebaseManager::remoteConfigIsReady, "a fetch succeeded and was activated");
    t.field("exType", &FirebaseManager::exType, "remote extra-stage scheme (0 None, 1 EX20, 2 EX204060)");
    t.field("firebaseOrder", &FirebaseManager::firebaseOrder, "scene position of the stage at each play position");
    t.field("defaultStageOrder", &FirebaseManager::defaultStageOrder, "stage order used before a fetch");
    t.field("IsLogging", &FirebaseManager::IsLogging, "this player is in the configured cohort");
    t.field("fetchAnswered", &FirebaseManager::fetchAnswered, "the fetch of this run has answered");
    t.method("ActivateLogging", &FirebaseManager::ActivateLogging);
}

float FirebaseManager::adFacadeInterval() const {
    MAXAdManager* ads = MAXAdManager::Instance();
    return ads ? ads->insteInterval : 20.0f;
}

void FirebaseManager::Init() {
    gameObject()->dontDestroyOnLoad = true;
    if (gameObject()->parent())
        world().log("FirebaseManager: " + gameObject()->path() + " is not a root object, so it cannot survive scene loads");
    // Parsed before the fetch starts, so convertToFirebaseOrder has the scene's order to work with
    // until an answer replaces it.
    firebaseOrder = stageOrderToList(defaultStageOrder);
    remoteConfig.setDefaults({
        {ad_interval_key, eng::shortestText(adFacadeInterval())},
        {short_tuto_key, "false"},
        {easy_mode_key, "false"},
        {stage_order_key, defaultStageOrder},
        {ex_type_key, "0"},
        {app_ver_key, "device_default"},
        {user_string_key, ""},
    });
    world().log("Fetching data...");
    eng::World* w = &world();
    // The answer can come after this component or its world has gone; looking the reference up and
    // comparing the world then drops it, where a captured this would dangle.
    LiveRef<FirebaseManager> self;
    self.set(this);
    remoteConfig.fetch(*this, serviceSettings().remoteConfigUrl, [self, w](RemoteConfigService::TaskState state) {
        if (FirebaseManager* fb = self.get(); fb && &fb->world() == w) fb->OnFetchComplete(state);
    });
}

void FirebaseManager::update() { AnalyticsLog::instance().tick(world()); }

void FirebaseManager::OnFetchComplete(RemoteConfigService::TaskState state) {
    using S = RemoteConfigService;
    // Set for failures and cancellations too: it tells that the waiting is over, while
    // remoteConfigIsReady tells that values were activated.
    fetchAnswered = true;
    if (state == S::TaskState::Canceled) world().log("Fetch canceled.");
    else if (state == S::TaskState::Faulted) world().log("Fetch encountered an error.");
    else world().log("Fetch completed successfully!");

    switch (remoteConfig.lastFetchStatus) {
        case S::FetchStatus::Pending:
            world().log("Latest Fetch call still pending.");
            return;
        case S::FetchStatus::Failure:
            if (remoteConfig.lastFailureReason == S::FailureReason::Throttled)
                world().log("Fetch throttled until " + remoteConfig.throttledEndTime);
            else if (remoteConfig.lastFailureReason == S::FailureReason::Error)
                world().log("Fetch failed for unknown reason");
            return;
        case S::FetchStatus::Success:
            break;
        default:
            return;
    }
    remoteConfig.activate();
    world().log("Remote data loaded and ready (last fetch time " + remoteConfig.fetchTime + ").");
    remoteConfigIsReady = true;
    applyFetchedValues();
}

// Reads the values in a fixed order and stops at the first unreadable one, returning false; those
// before it stay applied. With a bad easy mode value, for instance, isShortTuto is already new
// while isEasyMode, the skip panel, the ad interval, APP_VER and the stage order keep what they
// had.
bool FirebaseManager::applyFetchedValues() {
    auto stop = [this](const std::string& key, const char* kind) {
        world().log("[RemoteConfig] " + key + " is not " + kind + ": \"" + clipForLog(remoteConfig.getString(key)) +
                    "\"; the remaining values keep their earlier values");
        return false;
    };
    std::string keys;
    for (const std::string& k : remoteConfig.keys()) keys += (keys.empty() ? "" : ",") + k;
    world().log("[RemoteConfig] Current Keys:" + clipForLog(keys, 2000));

    auto ex = remoteInteger(remoteConfig.getString(ex_type_key));
    if (!ex) return stop(ex_type_key, "an integer");
    world().log("[RemoteConfig] ex_type:" + std::to_string(*ex));
    // An integer that names no known scheme is passed over without stopping the rest, and exType
    // keeps its value.
    if (*ex >= 0 && *ex < kExTypeCount) exType = static_cast<ExType>(*ex);
    // A scheme that arrives while the main scene runs takes effect at once, as the order does.
    if (StageManager* sm = StageManager::Instance(); sm && IsLogging) sm->SetExType(exType);

    // Checked here but handed to the facade only after first_inste_go and the three booleans have
    // parsed, so a bad one of those leaves the old interval.
    auto interval = remoteDecimal(remoteConfig.getString(ad_interval_key));
    if (!interval || *interval < 0) return stop(ad_interval_key, "a number of seconds");
    auto firstInste = remoteInt32(remoteConfig.getString(first_inste_go_key));
    if (!firstInste) return stop(first_inste_go_key, "an integer");
    first_inste_go = *firstInste;
    world().log("[RemoteConfig] ad_interval:" + remoteConfig.getString(ad_interval_key));
    auto shortTuto = remoteBool(remoteConfig.getString(short_tuto_key));
    if (!shortTuto) return stop(short_tuto_key, "a boolean");
    isShortTuto = *shortTuto;
    auto easy = remoteBool(remoteConfig.getString(easy_mode_key));
    if (!easy) return stop(easy_mode_key, "a boolean");
    isEasyMode = *easy;
    auto skip = remoteBool(remoteConfig.getString(show_skip_key));
    if (!skip) return stop(show_skip_key, "a boolean");
    showSkipPanel = *skip;
    if (MAXAdManager* ads = MAXAdManager::Instance()) ads->insteInterval = static_cast<float>(*interval);

    APP_VER = remoteConfig.getString(app_ver_key);
    world().log("[RemoteConfig] app_ver:" + clipForLog(APP_VER));
    // Needs the new APP_VER, and has to run before ActivateLogging compares the two if a player
    // stored under the default version is to join the fetched cohort.
    adoptFirstFetchedVersion();
    USER_STRING = remoteConfig.getString(user_string_key);
    world().log("[RemoteConfig] user_string:" + clipForLog(USER_STRING));

    setStageOrder();
    return true;
}

// Only the cohort plays the remote order; others keep the scene's own. The live controller's
// list is rebuilt from the scene order, so an order refused here puts the scene order back.
void FirebaseManager::setStageOrder() {
    readStageOrder();
    if (StageManager* sm = StageManager::Instance(); sm && IsLogging) sm->StageOrderToHierarchy();
}

void FirebaseManager::readStageOrder() {
    std::string text = remoteConfig.getString(stage_order_key);
    world().log("[RemoteConfig] stage_order:" + clipForLog(text, 2000));
    firebaseOrder = stageOrderToList(text);
    std::string joined;
    for (size_t i = 0; i < firebaseOrder.size() && joined.size() < 2000; ++i)
        joined += (i ? "," : "") + std::to_string(firebaseOrder[i]);
    world().log("firebaseOrder : " + joined);
    // An empty result stays empty: defaultStageOrder is not put back, so convertToFirebaseOrder
    // answers -1 for every position.
    if (firebaseOrder.empty()) {
        world().log("[FirebaseManager] firebase order not found");
        return;
    }
    // A stage named twice keeps its first place: 3,1,3,2 becomes 3,1,2.
    std::set<int> seen;
    std::vector<int> unique;
    for (int v : firebaseOrder)
        if (seen.insert(v).second) unique.push_back(v);
    firebaseOrder = std::move(unique);
    // Each entry indexes the scene's stage list, so one that names no stage makes the list unusable.
    for (int v : firebaseOrder)
        if (v < 0 || v >= kStageCount) {
            world().log("[FirebaseManager] stage_order has the entry " + std::to_string(v) + ", outside 0 to " +
                        std::to_string(kStageCount - 1) + "; the order is not used");
            // Dropping just the bad entry would move every later stage up one position, so the
            // whole list goes.
            firebaseOrder.clear();
            return;
        }
}

// Gives the scene position for a play position, or -1 outside the list: with the order 4,0,2,
// position 1 gives 0 and position 3 gives -1.
int FirebaseManager::convertToFirebaseOrder(int stageID) const {
    if (stageID < 0 || stageID >= static_cast<int>(firebaseOrder.size())) return -1;
    return firebaseOrder[stageID];
}

void FirebaseManager::ActivateLogging() {
    eng::PrefStore& prefs = world().prefs();
    // Decided once per instance, and only when NEW_USER is stored; until then a later call can
    // still decide. The comparison uses APP_VER as it stands now, so a version fetched afterwards
    // no longer changes the answer.
    if (cohortDecided_ || !prefs.hasKey("NEW_USER")) return;
    std::string stored = prefs.getString("NEW_USER");
    IsLogging = stored == APP_VER;
    cohortDecided_ = true;
    world().log("FLAG:" + stored + " APP_VER:" + APP_VER);
    if (IsLogging) world().log("ログ有効:" + APP_VER);
}

void FirebaseManager::adoptFirstFetchedVersion() {
    eng::PrefStore& prefs = world().prefs();
    // Only a player still stored under the default version moves to the fetched one; any other
    // stored version is left, so existing cohorts stay as they are.
    if (APP_VER == kDefaultAppVer || !prefs.hasKey("NEW_USER") || prefs.getString("NEW_USER") != kDefaultAppVer)
        return;
    prefs.setString("NEW_USER", APP_VER);
    prefs.save();
    world().log("[FirebaseManager] NEW_USER " + std::string(kDefaultAppVer) + " -> " + clipForLog(APP_VER) +
                " (first seen before any fetch had answered)");
}

// Takes each run of digits as a number and treats everything else as a separator, so "3, 10,-2"
// gives 3, 10, 2: a minus sign is lost. Text without digits gives an empty list.
std::vector<int> FirebaseManager::stageOrderToList(const std::string& order) {
    std::vector<int> out;
    size_t i = 0;
    while (i < order.size()) {
        if (order[i] < '0' || order[i] > '9') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < order.size() && order[j] >= '0' && order[j] <= '9') ++j;
        int value = 0;
        auto [ptr, ec] = std::from_chars(order.data() + i, order.data() + j, value);
        // A number too large for int, such as 99999999999, discards the whole list and not just
        // the one entry.
        if (ec != std::errc() || ptr != order.data() + j) {
            world().log("[RemoteConfig] stage_orderが正しくParseできませんでした");
            return {};
        }
        out.push_back(value);
        i = j;
    }
    return out;
}

}  // namespace th
