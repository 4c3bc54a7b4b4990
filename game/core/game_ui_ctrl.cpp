/*
 * Hides the in-stage UI in two independent ways: HideGameUI and ShowGameUI switch the child
 * object, while cover counts open panels and drives a CanvasGroup on the component's own object. A
 * static reference, filled by awake or by the first lookup, names the current instance.
 */
#include "game/core/game_ui_ctrl.h"

#include <algorithm>

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(GameUICtrl)
void GameUICtrl::describe(eng::TypeBuilder<GameUICtrl>& t) {
    t.field("child", &GameUICtrl::child, "the object holding the in-stage buttons and item bar");
    t.method("HideGameUI", &GameUICtrl::HideGameUI);
    t.method("ShowGameUI", &GameUICtrl::ShowGameUI);
}

GameUICtrl* GameUICtrl::instance() {
    if (GameUICtrl* live = instance_.get()) return live;
    eng::World* w = eng::World::current();
    GameUICtrl* found = w ? w->findFirst<GameUICtrl>(true) : nullptr;
    instance_.set(found);
    return found;
}

void GameUICtrl::awake() {
    GameUICtrl* live = instance_.get();
    // A later instance destroys its whole object, so the first live one keeps the role.
    if (live && live != this) {
        world().destroy(gameObject());
        return;
    }
    instance_.set(this);
}

void GameUICtrl::HideGameUI() {
    if (child) child->setActive(false);
}

void GameUICtrl::ShowGameUI() {
    if (child) child->setActive(true);
}

void GameUICtrl::cover(bool on) {
    // Counting lets panels overlap: two opens and one close leave 1, still covered. The clamp
    // stops an unmatched close from reaching -1, which would cancel out the next open.
    covers_ = std::max(0, covers_ + (on ? 1 : -1));
    auto* group = gameObject()->getComponent<eng::CanvasGroup>();
    if (!group) group = gameObject()->addComponent<eng::CanvasGroup>();
    group->alpha = covers_ > 0 ? 0.f : 1.f;
    group->blocksRaycasts = covers_ == 0;
}

}  // namespace th
