#include "game/services/firebase_manager.h"

#include <charconv>

#include "engine/store/pref_store.h"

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
    t.method("ActivateLogging", &FirebaseManager::ActivateLogging);
}

void FirebaseManager::start() { firebaseOrder = stageOrderToList(defaultStageOrder); }

int FirebaseManager::convertToFirebaseOrder(int stageID) const {
    if (stageID < 0 || stageID >= static_cast<int>(firebaseOrder.size())) return -1;
    return firebaseOrder[stageID];
}

void FirebaseManager::ActivateLogging() {
    eng::PrefStore& prefs = world().prefs();
    if (!prefs.hasKey("NEW_USER")) return;
    std::string stored = prefs.getString("NEW_USER");
    IsLogging = stored == APP_VER;
    world().log("FLAG:" + stored + " APP_VER:" + APP_VER);
    if (IsLogging) world().log("ログ有効:" + APP_VER);
}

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
