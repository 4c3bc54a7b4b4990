/*
 * Pairs each tap area with its open-door object through kit::toggleOnTap, under one sound. The
 * doors do not affect each other, and the class keeps no open flag of its own, so there is none to
 * hold in step.
 */
#include "game/stages/props/closet_rs.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(Closet_RS)
void Closet_RS::describe(eng::TypeBuilder<Closet_RS>& t) {
    t.field("closet_up", &Closet_RS::closet_up, "the open upper door");
    t.field("closet_bottom", &Closet_RS::closet_bottom, "the open lower door");
    t.field("closet_up_col", &Closet_RS::closet_up_col, "tap area of the upper door");
    t.field("closet_bottom_col", &Closet_RS::closet_bottom_col, "tap area of the lower door");
}

void Closet_RS::start() {
    kit::toggleOnTap(this, closet_up_col, "tanse", closet_up);
    kit::toggleOnTap(this, closet_bottom_col, "tanse", closet_bottom);
}

}  // namespace th
