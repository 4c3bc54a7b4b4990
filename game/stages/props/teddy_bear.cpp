/*
 * Sends triggers to the animator on its own object. TapMe repeats one trigger and ignores the
 * flag, while TapMeOufuku alternates two.
 */
#include "game/stages/props/teddy_bear.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(TeddyBear)
void TeddyBear::describe(eng::TypeBuilder<TeddyBear>& t) {
    t.field("RotateRightFlag", &TeddyBear::RotateRightFlag, "turned to the right now");
    t.method("TapMe", &TeddyBear::TapMe);
    t.method("TapMeOufuku", &TeddyBear::TapMeOufuku);
    t.fires("", {"rotate", "rotateL", "rotateR"});
}

void TeddyBear::fire(const std::string& trigger) {
    // Without an animator nothing fires, yet TapMeOufuku still flips its flag.
    if (auto* a = gameObject()->getComponent<eng::Animator>()) a->setTrigger(trigger);
}

void TeddyBear::TapMe() { fire("rotate"); }

void TeddyBear::TapMeOufuku() {
    // From false, successive taps fire rotateR, rotateL, rotateR.
    if (RotateRightFlag) {
        fire("rotateL");
        RotateRightFlag = false;
    } else {
        fire("rotateR");
        RotateRightFlag = true;
    }
}

}  // namespace th
