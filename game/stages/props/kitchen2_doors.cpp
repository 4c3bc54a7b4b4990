#include "game/stages/props/kitchen2_doors.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/stages/props/prop_kit.h"

namespace th {

ENG_REGISTER(Kitchen2Doors)
void Kitchen2Doors::describe(eng::TypeBuilder<Kitchen2Doors>& t) {
    t.field("fireBtn", &Kitchen2Doors::fireBtn, "tap area of the stove");
    t.field("waterBtn", &Kitchen2Doors::waterBtn, "tap area of the tap");
    t.field("doorSingleBtn", &Kitchen2Doors::doorSingleBtn, "tap area of the single door");
    t.field("doorDoubleClose", &Kitchen2Doors::doorDoubleClose, "the closed double door");
    t.field("doorDoubleOpen", &Kitchen2Doors::doorDoubleOpen, "the open double door");
    t.field("fire", &Kitchen2Doors::fire, "the stove fire");
    t.field("water", &Kitchen2Doors::water, "the running water");
    t.field("doorSingle", &Kitchen2Doors::doorSingle, "the open single door");
}

void Kitchen2Doors::start() {
    props::toggleOnClick(this, fireBtn, "setitem", fire);
    props::toggleOnClick(this, waterBtn, "jaguchi", water);
    props::toggleOnClick(this, doorSingleBtn, "tanse", doorSingle);
    props::onClick(this, doorDoubleClose, [this] {
        props::playSE("tanse");
        if (auto* b = doorDoubleOpen.get()) props::show(b->gameObject(), true);
    });
    props::onClick(this, doorDoubleOpen, [this] {
        props::playSE("tanse");
        if (auto* b = doorDoubleOpen.get()) props::show(b->gameObject(), false);
    });
}

}  // namespace th
