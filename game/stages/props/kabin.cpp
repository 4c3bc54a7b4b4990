/*
 * Alternates two triggers, with RightFlag remembering the side the last tap chose.
 */
#include "game/stages/props/kabin.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(Kabin)
void Kabin::describe(eng::TypeBuilder<Kabin>& t) {
    t.field("RightFlag", &Kabin::RightFlag, "swung to the right now");
    t.method("TapMe", &Kabin::TapMe);
    t.fires("", {"LeftMove", "RightMove"});
}

void Kabin::TapMe() {
    // From false, the first tap fires RightMove and the second LeftMove; the flag flips at once,
    // without waiting for the movement.
    if (RightFlag) {
        kit::fire(this, "LeftMove");
        RightFlag = false;
    } else {
        kit::fire(this, "RightMove");
        RightFlag = true;
    }
}

}  // namespace th
