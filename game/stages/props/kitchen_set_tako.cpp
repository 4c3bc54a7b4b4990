#include "game/stages/props/kitchen_set_tako.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/stages/props/prop_kit.h"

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
    props::onClick(this, fireBtn, [this] {
        props::playSE("setitem");
        props::toggle(fire);
    });
    props::onClick(this, waterBtn, [this] {
        props::playSE("jaguchi");
        props::toggle(water);
    });
    props::onClick(this, doorSingleBtn, [this] {
        props::playSE("tanse");
        props::toggle(doorSingle);
    });
    props::onClick(this, doorDoubleBtn, [this] {
        props::playSE("tanse");
        props::toggle(doorDouble);
    });
}

}  // namespace th
