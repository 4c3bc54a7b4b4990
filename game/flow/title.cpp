/*
 * Runs the title screen. start() fills in the completion rate, picks a banner object and reports
 * the first opening; update() picks the banner again if the switch arrives later. The start button
 * launches loadMain(), which shows the loading panel and loads the main scene in the background.
 * Stored flags limit the first-time events to one each, and loading_ allows one load for the life
 * of the component.
 */
#include "game/flow/title.h"

#include <limits>

#include "engine/platform/platform.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "engine/time/scheduler.h"
#include "game/core/progress_keys.h"
#include "game/flow/scene_fader.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/language.h"
#include "game/services/firebase_manager.h"
#include "game/services/game_analytics_manager.h"
#include "game/services/max_ad_manager.h"
#include "game/services/promotion/check_admob_flag_manager.h"

namespace th {

ENG_REGISTER(Title)
void Title::describe(eng::TypeBuilder<Title>& t) {
    t.field("StartBtn", &Title::StartBtn, "the start button");
    t.field("CompRateText", &Title::CompRateText, "shows the completion rate");
    t.field("LoadingPanel", &Title::LoadingPanel, "shown while the main scene loads");
    t.field("admobBanner", &Title::admobBanner, "banner object of the ad network");
    t.field("noAdmobBanner", &Title::noAdmobBanner, "banner object used on Japanese devices when NoAdmobFlag is set");
    t.method("PushStartButton", &Title::PushStartButton);
    t.method("DebugBtn", &Title::DebugBtn);
}

std::string fillRate(const std::string& format, int rate) {
    std::string out = format;
    // Replaces just the first "{0}", three characters long: "Complete Rate:{0}%" with 42 gives
    // "Complete Rate:42%". A format without it comes back unchanged.
    if (size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(rate));
    return out;
}

std::string Title::GetCompString() {
    switch (currentSystemLanguage()) {
        case SystemLanguage::Japanese: return "コンプリート率:{0}%";
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified: return "关卡结局收集率:{0}%";
        case SystemLanguage::ChineseTraditional: return "關卡結局收集率:{0}%";
        // Leaves the switch for the English text below, which also catches a value not listed
        // here.
        case SystemLanguage::Other: break;
    }
    return "Complete Rate:{0}%";
}

// The th:: is needed: inside the class the plain name would find this method instead of the free
// function.
int Title::GetCompleteRate() { return th::GetCompleteRate(world()).shown; }

void Title::start() {
    if (eng::Text* text = CompRateText.get()) text->text = fillRate(GetCompString(), GetCompleteRate());
    if (auto* ads = MAXAdManager::Instance()) ads->ShowBanner();
    // Remembers whether the switch had already arrived for this first pick; if so, update() has
    // nothing left to do.
    flagSeen_ = CheckAdmobFlagManager::Answered;
    pickBanner();
    eng::PrefStore& prefs = world().prefs();
    if (prefs.getInt(kLogFirstTitleOpen, 0) == 0) {
        world().log("初めて開きました");
        // Stored and saved before the events go out, so a later opening finds the flag and does
        // not send them again.
        prefs.setInt(kLogFirstTitleOpen, 1);
        prefs.save();
        // Sent by name: the analytics services answer once they have the event.
        if (auto* ga = GameAnalyticsManager::Instance()) ga->invoke("logFirstTitleOpen");
        if (auto* fb = FirebaseManager::Instance()) fb->invoke("logFirstTitleOpen");
    }
}

// The switch may arrive while the title is shown; the pick is made again then.
void Title::update() {
    if (flagSeen_ || !CheckAdmobFlagManager::Answered) return;
    flagSeen_ = true;
    pickBanner();
}

void Title::pickBanner() {
    bool noAdmob = currentSystemLanguage() == SystemLanguage::Japanese && CheckAdmobFlagManager::NoAdmobFlag;
    // The two objects get opposite states, so one pick both shows the right banner object and
    // hides the other.
    if (eng::GameObject* o = admobBanner.get()) o->setActive(!noAdmob);
    if (eng::GameObject* o = noAdmobBanner.get()) o->setActive(noAdmob);
    world().log(std::string("[Title] banner object: ") + (noAdmob ? "noAdmobBanner" : "admobBanner"));
}

void Title::PushStartButton() {
    playSound("btn");
    eng::PrefStore& prefs = world().prefs();
    // Comes before the loading_ test, but the stored flag still keeps repeated presses from
    // sending the event twice.
    if (prefs.getInt(kLogFirstStartBtn, 0) == 0) {
        world().log("はじめてTitleボタンおしました");
        prefs.setInt(kLogFirstStartBtn, 1);
        prefs.save();
        if (auto* ga = GameAnalyticsManager::Instance()) ga->invoke("logFirstStartBtn");
        if (auto* fb = FirebaseManager::Instance()) fb->invoke("logFirstStartBtn");
    }
    // A second press while the main scene is on its way would queue a second load.
    if (loading_) return;
    loading_ = true;
    world().scheduler().start(this, loadMain());
}

eng::Routine Title::loadMain() {
    if (eng::GameObject* panel = LoadingPanel.get()) panel->setActive(true);
    // Gives the loading panel time to appear before the load starts: 0.07 seconds and one more
    // frame.
    co_await eng::WaitSeconds{kLoadingShowWait};
    co_await eng::NextFrame{};
    load_ = world().scenes().loadSceneAsync("Main");
    // Holds the finished scene back for another 0.2 seconds, so the switch comes no sooner than
    // about 0.27 seconds after the press.
    load_->allowSceneActivation = false;
    co_await eng::WaitSeconds{kActivationHold};
    load_->allowSceneActivation = true;
}

void Title::DebugBtn(int key) {
    if (!world().platform().debugTools) {
        world().log("Title.DebugBtn: the debug tools are off");
        return;
    }
    eng::PrefStore& prefs = world().prefs();
    // Keys 0 to 2 change the store and break to the shared save at the end; key 3 and unknown keys
    // return without saving.
    switch (key) {
        case 0: prefs.deleteAll(); break;
        case 1: {
            // One more stage unlocked; a value already at the top stays there.
            const int unlocked = prefs.getInt(kPlayOkStage, 0);
            prefs.setInt(kPlayOkStage, unlocked < std::numeric_limits<int>::max() ? unlocked + 1 : unlocked);
            break;
        }
        // The value is the highest usable position, so 20 opens positions 0 to 20, which is 21
        // buttons.
        case 2: prefs.setInt(kPlayOkStage, 20); break;
        // An interval of 0 skips the fade and loads the start-up scene at once.
        case 3: SceneFader::LoadWithFade(world(), "PreLoad", 0); return;
        default: return;
    }
    prefs.save();
}

}  // namespace th
