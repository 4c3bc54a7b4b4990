/*
 * Wires three taps at start: the stove and the water each switch one drawing, while the door tap
 * changes three things together. No open flag is kept, so the drawings themselves hold the door's
 * state.
 */
#include "game/stages/props/kitchen_set_danro.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(KitchenSetDanro)
void KitchenSetDanro::describe(eng::TypeBuilder<KitchenSetDanro>& t) {
    t.field("fire_collision", &KitchenSetDanro::fire_collision, "tap area of the stove");
    t.field("water_collision", &KitchenSetDanro::water_collision, "tap area of the tap");
    t.field("door_collision", &KitchenSetDanro::door_collision, "tap area of the cupboard door");
    t.field("fire", &KitchenSetDanro::fire, "the stove fire");
    t.field("water", &KitchenSetDanro::water, "the running water");
    t.field("door_open", &KitchenSetDanro::door_open, "the open door drawing");
    t.field("door_close", &KitchenSetDanro::door_close, "the closed door drawing");
    t.field("tabasco", &KitchenSetDanro::tabasco, "what the door hides (may be unset)");
}

void KitchenSetDanro::start() {
    kit::toggleDrawingOnTap(this, fire_collision, "setitem", fire);
    kit::toggleDrawingOnTap(this, water_collision, "jaguchi", water);
    kit::onTap(this, door_collision, [this] {
        kit::playSE("tanse");
        // Each drawing flips from its own current state, so the scene must start with exactly one
        // of the two on; if both started on, a tap would turn both off.
        kit::toggleDrawing(door_open);
        kit::toggleDrawing(door_close);
        kit::toggle(tabasco);
    });
}

}  // namespace th
