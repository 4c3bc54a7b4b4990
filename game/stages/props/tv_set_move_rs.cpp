/*
 * Picks the Left or Right trigger from two flags and records the chosen side in isLeft.
 */
#include "game/stages/props/tv_set_move_rs.h"

#include "engine/scene/type_builder.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(TVsetMoveRS)
void TVsetMoveRS::describe(eng::TypeBuilder<TVsetMoveRS>& t) {
    t.field("isLeft", &TVsetMoveRS::isLeft, "the TV stands on the left");
    t.field("NoReturn", &TVsetMoveRS::NoReturn, "taps take the TV back and forth (cleared: it stays left)");
    t.fires("", {"Left", "Right"});
    t.method("TapMe", &TVsetMoveRS::TapMe);
}

void TVsetMoveRS::TapMe() {
    // With NoReturn set, taps from the right fire Left, Right, Left; cleared, each tap fires Left,
    // even when the TV is already there.
    if (isLeft && NoReturn) {
        kit::fire(this, "Right");
        isLeft = false;
    } else {
        kit::fire(this, "Left");
        isLeft = true;
    }
}

}  // namespace th
