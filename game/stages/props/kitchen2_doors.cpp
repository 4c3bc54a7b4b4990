/*
 * Wires five tap areas at start. The fire, the water and the single door each toggle one object,
 * while the double door needs two buttons: one shows the open picture and the other hides it.
 */
#include "game/stages/props/kitchen2_doors.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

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
    kit::toggleOnTap(this, fireBtn, "setitem", fire);
    kit::toggleOnTap(this, waterBtn, "jaguchi", water);
    kit::toggleOnTap(this, doorSingleBtn, "tanse", doorSingle);
    kit::onTap(this, doorDoubleClose, [this] {
        kit::playSE("tanse");
        // The open door is both picture and button, so the object of the button is what gets
        // shown; the closed picture is left as it is.
        if (auto* b = doorDoubleOpen.get()) kit::setShown(b->gameObject(), true);
    });
    kit::onTap(this, doorDoubleOpen, [this] {
        kit::playSE("tanse");
        // This hides the very button that was tapped, so the next tap has to come from the closed
        // door.
        if (auto* b = doorDoubleOpen.get()) kit::setShown(b->gameObject(), false);
    });
}

}  // namespace th
