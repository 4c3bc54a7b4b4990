/*
 * Opens and closes the locker by setting its two pictures to opposite states through one helper,
 * so a repeated call changes nothing.
 */
#include "game/stages/props/locker.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(Locker)
void Locker::describe(eng::TypeBuilder<Locker>& t) {
    t.field("LockerDoorObj", &Locker::LockerDoorObj, "[0] the closed door, [1] the open door");
    t.method("LockerOpen", &Locker::LockerOpen);
    t.method("LockerClose", &Locker::LockerClose);
}

namespace {
void setDoor(eng::Component* c, const std::vector<eng::ObjRef>& door, bool open) {
    // Both entries are indexed below, so a shorter list is logged and left alone; entries after
    // the second are ignored.
    if (door.size() < 2) {
        c->world().log("Locker: LockerDoorObj needs two pictures");
        return;
    }
    kit::setShown(door[0], !open);
    kit::setShown(door[1], open);
}
}  // namespace

void Locker::LockerOpen() { setDoor(this, LockerDoorObj, true); }

void Locker::LockerClose() { setDoor(this, LockerDoorObj, false); }

}  // namespace th
