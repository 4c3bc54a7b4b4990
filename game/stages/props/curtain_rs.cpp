/*
 * Swaps each curtain between a shut and a drawn picture and keeps no flag of its own: whether the
 * open picture is shown is the curtain's state. Both tap methods share one helper, and a tap that
 * shuts a curtain may go on to CheckClose, which tells the stage.
 */
#include "game/stages/props/curtain_rs.h"

#include "engine/scene/type_builder.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(CurtainRS)
void CurtainRS::describe(eng::TypeBuilder<CurtainRS>& t) {
    t.field("LeftClose", &CurtainRS::LeftClose, "the left curtain, shut");
    t.field("LeftOpen", &CurtainRS::LeftOpen, "the left curtain, drawn open");
    t.field("RightClose", &CurtainRS::RightClose, "the right curtain, shut");
    t.field("RightOpen", &CurtainRS::RightOpen, "the right curtain, drawn open");
    t.field("isSleepStage", &CurtainRS::isSleepStage, "tell the sleep stage when both are shut");
    t.field("SS", &CurtainRS::SS, "the sleep stage to tell");
    t.method("TapLeft", &CurtainRS::TapLeft);
    t.method("TapRight", &CurtainRS::TapRight);
}

void CurtainRS::tap(const eng::ObjRef& closed, const eng::ObjRef& open) {
    kit::playSE("curtain");
    if (!kit::isShown(open)) {
        kit::setShown(open, true);
        kit::setShown(closed, false);
        return;
    }
    kit::setShown(open, false);
    kit::setShown(closed, true);
    // Comes after both pictures are switched, because CheckClose reads them; a tap that opens a
    // curtain has already returned.
    if (isSleepStage) CheckClose();
}

void CurtainRS::TapLeft() { tap(LeftClose, LeftOpen); }
void CurtainRS::TapRight() { tap(RightClose, RightOpen); }

void CurtainRS::CheckClose() {
    // With the left shut and the right still drawn nothing is sent; the tap that shuts the second
    // one sends it.
    if (!kit::isShown(RightClose) || !kit::isShown(LeftClose)) return;
    if (auto* s = SS.get()) s->CurtainClose();
}

}  // namespace th
