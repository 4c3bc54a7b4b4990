/*
 * Wires the unit's taps at start. The fire and the water are images whose drawing is switched,
 * while the door is a whole object that is shown or hidden.
 */
#include "game/stages/props/kitchen_set.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(KitchenSet)
void KitchenSet::describe(eng::TypeBuilder<KitchenSet>& t) {
    t.field("fire_collision", &KitchenSet::fire_collision, "tap area of the stove");
    t.field("water_collision", &KitchenSet::water_collision, "tap area of the tap");
    t.field("door_collision", &KitchenSet::door_collision, "tap area of the cupboard door");
    t.field("fire", &KitchenSet::fire, "the stove fire");
    t.field("water", &KitchenSet::water, "the running water");
    t.field("door_open", &KitchenSet::door_open, "the open cupboard door");
}

void KitchenSet::start() {
    // A subclass that returns false from ownsFire gets no fire handler here, so its stage can
    // handle that tap without the drawing being switched twice.
    if (ownsFire()) kit::toggleDrawingOnTap(this, fire_collision, "setitem", fire);
    kit::toggleDrawingOnTap(this, water_collision, "jaguchi", water);
    kit::toggleOnTap(this, door_collision, "tanse", door_open);
}

}  // namespace th
