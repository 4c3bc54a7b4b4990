/*
 * Swaps the two pictures of one door, chosen by index. Both methods first check the index, then
 * hide one picture and show its partner, so they set a state and do not toggle it.
 */
#include "game/stages/props/kitchen.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(Kitchen)
void Kitchen::describe(eng::TypeBuilder<Kitchen>& t) {
    t.field("DoorObj", &Kitchen::DoorObj, "the door pictures shown by PushCloseDoor");
    t.field("CloseDoorObj", &Kitchen::CloseDoorObj, "the door pictures shown by PushOpenDoor");
    t.method("PushCloseDoor", &Kitchen::PushCloseDoor);
    t.method("PushOpenDoor", &Kitchen::PushOpenDoor);
}

namespace {
// The key must fit both lists: with 3 and 2 entries, key 2 is logged and refused, and neither
// picture changes.
bool fits(eng::Component* c, const std::vector<eng::ObjRef>& a, const std::vector<eng::ObjRef>& b, int key) {
    // The sizes are cast to int to keep the comparison with key signed.
    if (key >= 0 && key < static_cast<int>(a.size()) && key < static_cast<int>(b.size())) return true;
    c->world().log("Kitchen: no door " + std::to_string(key));
    return false;
}
}  // namespace

void Kitchen::PushCloseDoor(int key) {
    if (!fits(this, DoorObj, CloseDoorObj, key)) return;
    kit::setShown(CloseDoorObj[key], false);
    kit::setShown(DoorObj[key], true);
}

void Kitchen::PushOpenDoor(int key) {
    if (!fits(this, DoorObj, CloseDoorObj, key)) return;
    kit::setShown(DoorObj[key], false);
    kit::setShown(CloseDoorObj[key], true);
}

}  // namespace th
