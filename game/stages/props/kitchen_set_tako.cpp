/*
 * Wires four independent pairs of button and object at start. Each tap plays a sound and toggles
 * its own object, and does not touch the other three.
 */
#include "game/stages/props/kitchen_set_tako.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(KitchenSetTako)
void KitchenSetTako::describe(eng::TypeBuilder<KitchenSetTako>& t) {
    t.field("fireBtn", &KitchenSetTako::fireBtn, "tap area of the stove");
    t.field("waterBtn", &KitchenSetTako::waterBtn, "tap area of the tap");
    t.field("doorSingleBtn", &KitchenSetTako::doorSingleBtn, "tap area of the single door");
    t.field("doorDoubleBtn", &KitchenSetTako::doorDoubleBtn, "tap area of the double door");
    t.field("fire", &KitchenSetTako::fire, "the stove fire");
    t.field("water", &KitchenSetTako::water, "the running water");
    t.field("doorSingle", &KitchenSetTako::doorSingle, "the open single door");
    t.field("doorDouble", &KitchenSetTako::doorDouble, "the open double door");
}

void KitchenSetTako::start() {
    // Each pair must be wired once only: two handlers on one button would toggle the object twice
    // and leave it as it was.
    kit::toggleOnTap(this, fireBtn, "setitem", fire);
    kit::toggleOnTap(this, waterBtn, "jaguchi", water);
    kit::toggleOnTap(this, doorSingleBtn, "tanse", doorSingle);
    // Only the open picture is switched, so whether it is shown is the door's whole state.
    kit::toggleOnTap(this, doorDoubleBtn, "tanse", doorDouble);
}

}  // namespace th
