#include "game/stages/props/kitchen_set_danro.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/stages/props/prop_kit.h"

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
    props::onClick(this, fire_collision, [this] {
        props::playSE("setitem");
        props::toggleDrawing(fire);
    });
    props::onClick(this, water_collision, [this] {
        props::playSE("jaguchi");
        props::toggleDrawing(water);
    });
    props::onClick(this, door_collision, [this] {
        props::playSE("tanse");
        props::toggleDrawing(door_open);
        props::toggleDrawing(door_close);
        props::toggle(tabasco);
    });
}

}  // namespace th
