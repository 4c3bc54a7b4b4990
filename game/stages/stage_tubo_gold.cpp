/*
 * Handles a room whose outcome hangs on one flag, open_Lid. Dropping the bar on the lid hides the
 * lid and sets the flag, and the start button then chooses between the clear and the miss
 * animation. The jars only fire their own animations, and the keys are plain pickups that the
 * outcome does not look at.
 */
#include "game/stages/stage_tubo_gold.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/stage_manager.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(StageTuboGold)
void StageTuboGold::describe(eng::TypeBuilder<StageTuboGold>& t) {
    t.field("boy", &StageTuboGold::boy, "the boy");
    t.field("startBtn", &StageTuboGold::startBtn, "start button");
    t.field("Bar", &StageTuboGold::Bar, "the bar to pick up");
    t.field("Lid", &StageTuboGold::Lid, "the floor lid in front of the door");
    t.field("Otoshiana", &StageTuboGold::Otoshiana, "the pit under the lid");
    t.field("goldTuboTapCol", &StageTuboGold::goldTuboTapCol, "the gold jar");
    t.field("tuboTapCol", &StageTuboGold::tuboTapCol, "the plain jar");
    t.field("goldKeyItem", &StageTuboGold::goldKeyItem, "the gold key");
    t.field("keyItem", &StageTuboGold::keyItem, "the key");
    t.field("animator", &StageTuboGold::animator, "jar and outcome animations");
    t.field("open_Lid", &StageTuboGold::open_Lid, "the lid has been taken off");
    t.fires("animator", {"goldTubo", "tuboWare", "otoshiana_clear", "otoshiana_miss"});
}

namespace {
// Hides the dragged picture without giving the item up (it stays in the bar unless used).
void hideDragged() {
    if (auto* sm = StageManager::Instance()) sm->setDraggedItemImg(false);
}
// Unlike hideDragged, this gives the item up for good. It does nothing when there is no manager or
// no item is being dragged.
void removeDragged() {
    auto* sm = StageManager::Instance();
    if (sm && sm->crntDragItem) sm->removeItem(*sm->crntDragItem);
}
}  // namespace

void StageTuboGold::start() {
    // The handler holds a reference to item, so pick may only be given members that live as long
    // as the stage; id is copied.
    auto pick = [this](eng::Ref<RoomObjBtnCtrl>& item, int id) { kit::onTap(this, item, [&item, id] { kit::take(item, id); }); };
    pick(Bar, ID_BAR);
    pick(goldKeyItem, ID_GOLDKEY);
    pick(keyItem, ID_KEY);
    kit::onTap(this, goldTuboTapCol, [this] { kit::fire(animator, "goldTubo"); });
    kit::onTap(this, tuboTapCol, [this] { kit::fire(animator, "tuboWare"); });
    kit::onDrop(this, Lid, [this](int id) {
        kit::logDrop(this, Lid);
        // Comes before the item check, so the dragged picture vanishes for a wrong item too, while
        // that item is kept.
        hideDragged();
        if (id != ID_BAR) return;
        kit::playSE("tanse");
        removeDragged();
        kit::setShown(Lid, false);
        open_Lid = true;
    });
    kit::onDrop(this, Otoshiana, [this](int id) {
        kit::logDrop(this, Otoshiana);
        hideDragged();
        // The pit takes this item only after the lid is off; before that the drop leaves it with
        // the player.
        if (id != ID_DANBORU || !open_Lid) return;
        kit::playSE("tanse");
        removeDragged();
    });
    kit::onTap(this, startBtn, [this] {
        kit::playSE("btn");
        // The flag is read at the moment of the tap, so the bar must have been used before the
        // start button is pressed.
        kit::fire(animator, open_Lid ? "otoshiana_clear" : "otoshiana_miss");
        kit::setShown(startBtn, false);
    });
}

void StageTuboGold::resetStage() {
    world().log("called");
    // A flag left over from the last try would give the clear outcome with the lid still closed.
    open_Lid = false;
    StageBase::resetStage();
}

}  // namespace th
