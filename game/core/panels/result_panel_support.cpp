/*
 * Shared steps for result panels, each of which does nothing when the ad manager, button or
 * animator it needs is absent.
 */
#include "game/core/panels/result_panel_support.h"

#include "engine/anim/animator.h"
#include "game/presentation/audio_manager.h"
#include "game/services/max_ad_manager.h"

namespace th {

void hideRectangleAd() {
    if (auto* ads = MAXAdManager::Instance()) ads->HideRectangle();
}

void showRectangleAd() {
    if (auto* ads = MAXAdManager::Instance()) ads->ShowRectangle();
}

void bindResultButton(eng::Component* owner, const eng::Ref<eng::Button>& btn, std::function<void()> action) {
    if (auto* b = btn.get())
        b->onClick().subscribe(owner, [action](const eng::Unit&) {
            playSound("btn");
            action();
            // Runs last, so a rectangle ad that the action itself puts up is hidden again too.
            hideRectangleAd();
        });
}

void playAppear(eng::Component* panel, const char* state) {
    if (auto* anim = panel->gameObject()->getComponent<eng::Animator>(); anim && anim->hasController())
        anim->play(state);
}

}  // namespace th
