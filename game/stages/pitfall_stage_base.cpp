/*
 * Runs a two-step trap whose order is kept by flags: the crowbar dropped on the lid raises
 * open_Lid, and from then on the cardboard dropped on the pit can raise set_Box. Both drop
 * handlers clear the drag picture, test the item, use it up, change the scene, raise their flag
 * and call the subclass's hook, in that order. bindCommon connects them together with the curtains
 * and the start button, whose outcome the subclass decides in PushStart.
 */
#include "game/stages/pitfall_stage_base.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/item_ids.h"
#include "game/core/stage_manager.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(PitfallStageBase)
void PitfallStageBase::describe(eng::TypeBuilder<PitfallStageBase>& t) {
    t.field("startBtn", &PitfallStageBase::startBtn, "start button");
    t.field("Bar", &PitfallStageBase::Bar, "the crowbar");
    t.field("Lid", &PitfallStageBase::Lid, "the floor lid (drop target for the crowbar)");
    t.field("Otoshiana", &PitfallStageBase::Otoshiana, "the pit under the lid (drop target for the cardboard)");
    t.field("ItemImage", &PitfallStageBase::ItemImage, "the cardboard over the pit, drawn once placed");
    t.field("curtainLeft", &PitfallStageBase::curtainLeft, "left curtain, closed");
    t.field("curtainRight", &PitfallStageBase::curtainRight, "right curtain, closed");
    t.field("curtainLeftOpen", &PitfallStageBase::curtainLeftOpen, "left curtain, open");
    t.field("curtainRightOpen", &PitfallStageBase::curtainRightOpen, "right curtain, open");
    t.field("animator", &PitfallStageBase::animator, "outcome animations");
    t.field("open_Lid", &PitfallStageBase::open_Lid, "the lid is off");
    t.field("set_Box", &PitfallStageBase::set_Box, "the cardboard lies over the pit");
    t.method("PushStart", &PitfallStageBase::PushStart);
}

void PitfallStageBase::resetStage() {
    world().log("called");
    open_Lid = false;
    set_Box = false;
    StageBase::resetStage();
}

void PitfallStageBase::bindCommon() {
    kit::bindCurtain(this, curtainLeft, curtainLeftOpen);
    kit::bindCurtain(this, curtainRight, curtainRightOpen);
    kit::onDrop(this, Lid, [this](int) { dropOnLid(); });
    kit::onDrop(this, Otoshiana, [this](int) { dropOnPit(); });
    kit::bindStartBtn(this, startBtn, [this] { PushStart(); });
}

// A wrong item loses its dragged picture but stays in the item bar.
void PitfallStageBase::dropOnLid() {
    StageManager* sm = StageManager::Instance();
    kit::logDrop(this, Lid);
    sm->setDraggedItemImg(false);
    // crntDragItem must be set here, since the handler reads the dragged item directly.
    if (sm->crntDragItem->spriteID != ID_BAR) return;
    kit::playSE("tanse");
    sm->removeItem(*sm->crntDragItem);
    kit::setShown(Lid, false);
    // Raised before the hook, so afterLidOpened already finds the lid marked as open.
    open_Lid = true;
    afterLidOpened();
}

void PitfallStageBase::dropOnPit() {
    StageManager* sm = StageManager::Instance();
    kit::logDrop(this, Otoshiana);
    sm->setDraggedItemImg(false);
    // Cardboard dropped while the lid is still on is refused and stays in the item bar, so these
    // handlers never raise set_Box before open_Lid.
    if (sm->crntDragItem->spriteID != ID_CARDBOARD || !open_Lid) return;
    kit::playSE("tanse");
    sm->removeItem(*sm->crntDragItem);
    // An unset picture skips the drawing alone; the pit still counts as covered.
    if (eng::Image* img = ItemImage.get()) img->enabled = true;
    set_Box = true;
    afterBoxSet();
}

}  // namespace th
