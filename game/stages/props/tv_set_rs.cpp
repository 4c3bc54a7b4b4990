/*
 * Lets a tap on the cabinet toggle the open door's object, whose shown state is the only record of
 * the door being open.
 */
#include "game/stages/props/tv_set_rs.h"

#include "engine/scene/type_builder.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(TVSet_RS)
void TVSet_RS::describe(eng::TypeBuilder<TVSet_RS>& t) {
    t.field("caster_open", &TVSet_RS::caster_open, "the open cabinet door");
    t.field("caster_col", &TVSet_RS::caster_col, "the cabinet (tap area)");
}

void TVSet_RS::start() { kit::toggleOnTap(this, caster_col, "tanse", caster_open); }

}  // namespace th
