/*
 * Binds a two-door cupboard whose upper door also shows and hides the brick. Unlike the stages
 * that start by themselves after the drop, giving the brick only brings up the start button, and
 * its tap runs PushStart(), which chooses by hasRenga.
 */
#include "game/stages/stage_renga_tana.h"

#include "engine/scene/type_builder.h"
#include "game/core/item_ids.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageRengaTana)
void StageRengaTana::describe(eng::TypeBuilder<StageRengaTana>& t) {
    t.field("closet_up", &StageRengaTana::closet_up, "upper cupboard");
    t.field("closet_bottom", &StageRengaTana::closet_bottom, "lower cupboard");
    t.fires("animator", {"renga_clear", "renga_miss"});
}

void StageRengaTana::start() {
    kit::onTap(this, closet_up, [this] {
        kit::playSE("tanse");
        kit::flip(closet_up->gameObject()->getComponent<eng::Image>());
        // The brick is toggled from its own active state and not from the door's picture, so the
        // two must start in step: door shut, brick inactive.
        if (auto* brick = renga_item.get()) kit::setShown(brick->gameObject(), !brick->gameObject()->activeSelf());
    });
    kit::onTap(this, closet_bottom, [this] {
        kit::playSE("tanse");
        kit::flip(closet_bottom->gameObject()->getComponent<eng::Image>());
    });
    kit::onTap(this, renga_item, [this] {
        kit::take(renga_item, ID_RENGA);
        // Far outside the view, so a later toggle of the cupboard shows nothing.
        if (auto* brick = renga_item.get()) brick->gameObject()->setWorldPosition({10000, 10000});
    });
    bindBrickToBoy([this] { ShowStartBtn(); });
    kit::onStartTap(this, startBtn, [this] { PushStart(); });
}

void StageRengaTana::PushStart() {
    kit::fire(animator, hasRenga ? "renga_clear" : "renga_miss");
    kit::setShown(startBtn, false);
}

}  // namespace th
