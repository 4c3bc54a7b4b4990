/*
 * Binds the two cupboard doors, the brick and the boy for the tutorial version of the brick stage.
 * Taking the brick moves the tutorial hand on; giving it to the boy hides the hand and leads to
 * PushStart(), which picks the outcome from the inherited hasRenga.
 */
#include "game/stages/stage_renga.h"

#include "engine/scene/type_builder.h"
#include "game/core/item_ids.h"
#include "game/core/panels/get_item_panel_ctrl.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageRenga)
void StageRenga::describe(eng::TypeBuilder<StageRenga>& t) {
    t.field("closet_up", &StageRenga::closet_up, "upper cupboard: its image is the open picture");
    t.field("closet_bottom", &StageRenga::closet_bottom, "lower cupboard");
    t.field("dummyStartBtn", &StageRenga::dummyStartBtn, "start button shown before the real one");
    t.field("rengaTutoAnm", &StageRenga::rengaTutoAnm, "the tutorial hand");
    t.fires("animator", {"renga_clear", "renga_miss"});
    t.fires("rengaTutoAnm", {"preNext"});
}

void StageRenga::start() {
    if (kit::hideStartBtn()) kit::setShown(dummyStartBtn, false);
    kit::onTap(this, closet_up, [this] {
        // The open picture and the brick inside appear and disappear together.
        auto* open = closet_up->gameObject()->getComponent<eng::Image>();
        auto* brick = renga_item ? renga_item->gameObject()->getComponent<eng::Image>() : nullptr;
        if (!open) return;
        // Alpha serves as the open flag: 0 becomes 1 and 1 becomes 0. The brick copies this value,
        // but its raycast target flips by itself, so it has to start off while the door is shut,
        // or the hidden brick would take taps.
        float shown = 1 - open->color.a;
        open->color = {1, 1, 1, shown};
        if (brick) {
            brick->color = {1, 1, 1, shown};
            brick->raycastTarget = !brick->raycastTarget;
        }
    });
    kit::onTap(this, closet_bottom, [this] { kit::flip(closet_bottom->gameObject()->getComponent<eng::Image>()); });
    kit::onTap(this, renga_item, [this] {
        kit::take(renga_item, ID_RENGA);
        kit::fire(rengaTutoAnm, "preNext");
        if (auto* panel = GetItemPanelCtrl::instance()) panel->nextRengaTuto = true;
    });
    bindBrickToBoy([this] {
        kit::setShown(rengaTutoAnm, false);
        kit::startSoonOrShow(this, 0, startBtn, [this] { PushStart(); });
    });
    bindStartBtn();
}

void StageRenga::PushStart() {
    kit::hideGameUI();
    kit::fire(animator, hasRenga ? "renga_clear" : "renga_miss");
    kit::setShown(startBtn, false);
    // Both buttons go, since the start can come while either one is showing.
    kit::setShown(dummyStartBtn, false);
}

}  // namespace th
