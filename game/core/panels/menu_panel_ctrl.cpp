/*
 * Binds the pause menu's buttons once and keeps the sound icon in step with AudioManager. The
 * actions are handed to other managers, each looked up at tap time, so a missing one drops its
 * part of the action and leaves the rest working. The tutorial is the exception: it is found by
 * name beside the menu in the scene.
 */
#include "game/core/panels/menu_panel_ctrl.h"

#include "engine/anim/animator.h"
#include "engine/scene/type_builder.h"
#include "game/core/stage_manager.h"
#include "game/flow/system_ui_manager.h"
#include "game/presentation/audio_manager.h"
#include "game/services/max_ad_manager.h"

namespace th {

ENG_REGISTER(MenuPanelCtrl)
void MenuPanelCtrl::describe(eng::TypeBuilder<MenuPanelCtrl>& t) {
    t.field("closeBtn", &MenuPanelCtrl::closeBtn, "closes the menu");
    t.field("getHintBtn", &MenuPanelCtrl::getHintBtn, "opens the hint list");
    t.field("stageSelectBtn", &MenuPanelCtrl::stageSelectBtn, "back to the stage select (shows an interstitial)");
    t.field("soundBtn", &MenuPanelCtrl::soundBtn, "sound on/off");
    t.field("tutoBtn", &MenuPanelCtrl::tutoBtn, "shows the tutorial again");
    t.field("stageSkipBtn", &MenuPanelCtrl::stageSkipBtn, "skips the stage for a rewarded video");
    t.field("soundOn", &MenuPanelCtrl::soundOn, "sprite of the sound icon while sound is on");
    t.field("soundOff", &MenuPanelCtrl::soundOff, "sprite of the sound icon while sound is off");
    t.field("soundImg", &MenuPanelCtrl::soundImg, "the sound icon");
    t.method("showPanel", &MenuPanelCtrl::showPanel);
    t.method("updateSoundIcon", &MenuPanelCtrl::updateSoundIcon);
}

void MenuPanelCtrl::start() {
    // showPanel runs start each time; without the guard, a double subscription would switch the
    // sound off and on again in one tap.
    if (bound_) return;
    bound_ = true;
    // Adds no sound of its own, so each action decides whether and when to play one.
    auto bind = [this](const eng::Ref<eng::Button>& btn, std::function<void()> action) {
        // The action is copied into the handler because the parameter is gone once bind returns,
        // long before a tap.
        if (auto* b = btn.get()) b->onClick().subscribe(this, [action](const eng::Unit&) { action(); });
    };
    bind(closeBtn, [this] {
        playSound("btn");
        hidePanel();
    });
    bind(getHintBtn, [this] {
        playSound("btn");
        if (auto* sm = StageManager::Instance()) sm->ShowHintListPanel();
        hidePanel();
    });
    bind(stageSelectBtn, [this] {
        if (auto* sm = StageManager::Instance()) sm->ChangeDragNum();
        playSound("btn");
        if (auto* flow = SystemUIManager::Instance()) flow->gotoSelectWithFade();
        hidePanel();
        // Requested last, when the fade has been started and the menu hidden, so leaving the stage
        // does not depend on the ad.
        if (auto* ads = MAXAdManager::Instance()) ads->ShowInterstitial();
    });
    bind(soundBtn, [this] {
        if (auto* sm = StageManager::Instance()) sm->changeSoundSettings();
        // Has to follow the change, because the icon is chosen from the current soundIsOn.
        updateSoundIcon();
    });
    bind(tutoBtn, [this] {
        playSound("btn");
        showTutorial();
    });
    bind(stageSkipBtn, [] {
        playSound("btn");
        if (auto* ads = MAXAdManager::Instance())
            ads->ShowRewardedAd([] {
                // The skip happens only in the reward callback; without an ad service the tap
                // plays its sound and nothing else.
                if (auto* sm = StageManager::Instance()) sm->skipStage();
            });
    });
}

void MenuPanelCtrl::showTutorial() {
    eng::GameObject* parent = gameObject()->parent();
    // The tutorial must share the menu's parent and keep this exact name, or the button only logs
    // a message.
    eng::GameObject* tuto = parent ? parent->childByName("TutorialPanel") : nullptr;
    if (!tuto) {
        world().log("MenuPanelCtrl: no TutorialPanel next to the menu");
        return;
    }
    tuto->setActive(true);
    // The trigger replays a tutorial that has run before; one without an animator is simply shown.
    if (auto* anim = tuto->getComponent<eng::Animator>()) anim->setTrigger("again");
    // Turned on explicitly so that a replayed tutorial can be closed even if its button was
    // hidden.
    if (eng::GameObject* close = tuto->find("Bg/CloseBtn")) close->setActive(true);
}

void MenuPanelCtrl::showPanel() {
    start();
    // The setting may have changed since the menu was last open, so the icon is refreshed before
    // the panel is shown.
    updateSoundIcon();
    PanelBase::showPanel();
}

void MenuPanelCtrl::updateSoundIcon() {
    AudioManager* audio = AudioManager::Instance();
    eng::Image* img = soundImg.get();
    // If either is missing, the icon keeps its current sprite.
    if (!audio || !img) return;
    img->sprite = audio->soundIsOn ? soundOn : soundOff;
}

}  // namespace th
