#include "game/stages/props/cooler_rs.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/stages/props/prop_kit.h"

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
    props::playSE("tanse");
    props::toggle(TopDoorClose);
    props::toggle(TopDoorOpen);
}

void CoolerRS::PushBottomCol() {
    props::playSE("tanse");
    props::toggle(BottomDoor);
}

}  // namespace th
