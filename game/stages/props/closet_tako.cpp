/*
 * Pairs each button with the object that stands for its open door through kit::toggleOnTap. Both
 * doors use the same sound and work independently, and no open flag is kept in the class.
 */
#include "game/stages/props/closet_tako.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(ClosetTako)
void ClosetTako::describe(eng::TypeBuilder<ClosetTako>& t) {
    t.field("closetUpperBtn", &ClosetTako::closetUpperBtn, "tap area of the upper door");
    t.field("closetLowerBtn", &ClosetTako::closetLowerBtn, "tap area of the lower door");
    t.field("closetUpper", &ClosetTako::closetUpper, "the open upper door");
    t.field("closetLower", &ClosetTako::closetLower, "the open lower door");
}

void ClosetTako::start() {
    kit::toggleOnTap(this, closetUpperBtn, "tanse", closetUpper);
    kit::toggleOnTap(this, closetLowerBtn, "tanse", closetLower);
}

}  // namespace th
