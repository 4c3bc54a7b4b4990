/*
 * Offers two methods, registered by name for scene buttons, that play the sound and toggle door
 * objects; no open flag is kept.
 */
#include "game/stages/props/cooler_rs.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(CoolerRS)
void CoolerRS::describe(eng::TypeBuilder<CoolerRS>& t) {
    t.field("BottomDoor", &CoolerRS::BottomDoor, "the open lower door");
    t.field("TopDoorClose", &CoolerRS::TopDoorClose, "the closed upper door");
    t.field("TopDoorOpen", &CoolerRS::TopDoorOpen, "the open upper door");
    t.method("PushTopCol", &CoolerRS::PushTopCol);
    t.method("PushBottomCol", &CoolerRS::PushBottomCol);
}

void CoolerRS::PushTopCol() {
    kit::playSE("tanse");
    // Both pictures change in one call, so they must start opposite, one shown and one hidden.
    kit::toggle(TopDoorClose);
    kit::toggle(TopDoorOpen);
}

void CoolerRS::PushBottomCol() {
    kit::playSE("tanse");
    kit::toggle(BottomDoor);
}

}  // namespace th
