/*
 * Gives scene buttons two methods that set a door to a stated position; both go through setPair,
 * so repeating a call with the same value changes nothing.
 */
#include "game/stages/props/cooler_box.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(CoolerBox)
void CoolerBox::describe(eng::TypeBuilder<CoolerBox>& t) {
    t.field("TopDoor", &CoolerBox::TopDoor, "upper door pictures: [0] shown by true, [1] by false");
    t.field("BottomDoor", &CoolerBox::BottomDoor, "lower door pictures: [0] shown by true, [1] by false");
    t.method("PushTopDoor", &CoolerBox::PushTopDoor);
    t.method("PushBottomDoor", &CoolerBox::PushBottomDoor);
}

namespace {
// Shows one picture and hides the other: false hides [0] and shows [1]. With fewer than two
// entries it logs and leaves the door as it was; entries past the second are ignored.
void setPair(eng::Component* c, const std::vector<eng::ObjRef>& pair, bool first) {
    if (pair.size() < 2) {
        c->world().log("CoolerBox: a door needs two pictures");
        return;
    }
    kit::setShown(pair[0], first);
    kit::setShown(pair[1], !first);
}
}  // namespace

void CoolerBox::PushTopDoor(bool open) { setPair(this, TopDoor, open); }

void CoolerBox::PushBottomDoor(bool open) { setPair(this, BottomDoor, open); }

}  // namespace th
