/*
 * Turns what a press can reach right now into driver command strings. listTargets supplies the
 * candidates: slots are set aside, controls for which leftOutBecause finds a reason are reported
 * with it, and the rest yield taps and drop targets. Item commands come last because they pair
 * filled, reachable slots with the drop targets gathered in that first loop.
 */
#include "app/explore/player_actions.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "app/game_bridge.h"
#include "app/inspect.h"
#include "engine/scene/world.h"
#include "engine/ui/pointer.h"

namespace app {

namespace {

// The in-stage controls that open the menu, the hints or the skip offer.
const std::map<std::string, std::string>& leftOutFields() {
    static const std::map<std::string, std::string> m = {
        {"StageManager.menuBtn", "menu"},       {"StageManager.hintBtn", "hints"},
        {"StageManager.skipBtn", "skip"},       {"StageManager.menuSkipBtn", "skip"},
        {"StageManager.gameoverSkipBtn", "skip"},
    };
    return m;
}

// Panels whose controls lead out of the stage (or belong to a finished play).
const std::map<std::string, std::string>& leftOutPanels() {
    static const std::map<std::string, std::string> m = {
        {"MenuPanelCtrl", "menu"},           {"HintListPanelCtrl", "hints"},
        {"GetHintPanelCtrl", "hints"},       {"SkipCheckPanelCtrl", "skip"},
        {"ClearPanelCtrl", "result panel"},  {"GameOverPanelCtrl", "result panel"},
        {"AllClearPanelCtrl", "result panel"}, {"ReviewPanelCtrl", "result panel"},
        {"StageSelectPanelCtrl", "stage select"},
    };
    return m;
}

// "Ad" as a word of a camel-case type name (MAXAdManager, RewardedAdPanel), or a video or banner.
bool isAdType(const std::string& n) {
    for (const char* w : {"Video", "Banner", "Interstitial", "Rewarded"})
        if (n.find(w) != std::string::npos) return true;
    // Resuming one character on lets a later match count: in "AddressAdView" the first "Ad" is
    // followed by 'd' and passed over, the second by 'V' and accepted.
    for (size_t i = n.find("Ad"); i != std::string::npos; i = n.find("Ad", i + 1)) {
        bool endsWord = i + 2 == n.size() || std::isupper(static_cast<unsigned char>(n[i + 2]));
        if (endsWord) return true;
    }
    return false;
}

}  // namespace

std::string leftOutBecause(eng::World& w, const std::string& path, const std::string& field) {
    // The field wins over the hierarchy, so StageManager.gameoverSkipBtn gives "skip" even under a
    // GameOverPanelCtrl.
    if (auto it = leftOutFields().find(field); it != leftOutFields().end()) return it->second;
    // Climbs from the control through its parents, so a button nested deep in a listed panel is
    // left out too; the nearest match gives the reason.
    for (eng::GameObject* o = w.findByPath(path); o; o = o->parent())
        for (auto& c : o->components()) {
            const std::string& type = c->typeInfo().name;
            if (auto it = leftOutPanels().find(type); it != leftOutPanels().end()) return it->second;
            if (isAdType(type)) return "ads and videos";
        }
    return "";
}

PlayerActions playerActions(eng::World& w, GameBridge& game, bool taps) {
    PlayerActions out;
    nlohmann::json targets = listTargets(w);
    std::vector<std::string> dropTargets;
    std::vector<std::string> reachableSlots;
    for (auto& t : targets) {
        std::string path = t.value("path", "");
        std::string kind = t.value("kind", "");
        // get<std::string>() throws on a non-string value, so such a field becomes "", which
        // matches no key in the field table.
        std::string field = t["field"].is_string() ? t["field"].get<std::string>() : "";
        if (kind == "slot") {
            reachableSlots.push_back(path);
            continue;
        }
        if (std::string why = leftOutBecause(w, path, field); !why.empty()) {
            out.leftOut.push_back({path, why});
            continue;
        }
        eng::GameObject* o = w.findByPath(path);
        if (!o) continue;
        // This test and the next are independent: one object can be both tapped and dropped onto.
        if (kind == "button" || o->getComponent<eng::IPointerClickHandler>()) out.commands.push_back("tap " + path);
        if (o->getComponent<eng::IDropHandler>()) dropTargets.push_back(path);
    }
    // Slot i shows inventory entry i; only filled slots that a finger reaches can be dragged.
    std::vector<std::string> slots = game.itemSlotPaths();
    // Keeps slots[i] in bounds when there are more items than slots; 3 items and 5 slots give 3.
    size_t held = std::min(game.inventory().size(), slots.size());
    for (size_t i = 0; i < held; ++i) {
        bool reachable = false;
        for (auto& s : reachableSlots) reachable = reachable || s == slots[i];
        if (!reachable) continue;
        // The number is the inventory index, not a position among the reachable slots: if only
        // slot 2 is reachable, the command still says 2.
        for (auto& d : dropTargets) out.commands.push_back((taps ? "use " : "drag ") + std::to_string(i) + " " + d);
    }
    return out;
}

}  // namespace app
