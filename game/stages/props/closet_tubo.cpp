/*
 * Connects the two doors at start; a tap on the upper one flips the door and the brick and
 * switches the brick's tap catching. There is no lock test, because a locked door gets no taps.
 */
#include "game/stages/props/closet_tubo.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(ClosetTubo)
void ClosetTubo::describe(eng::TypeBuilder<ClosetTubo>& t) {
    t.field("closet_up", &ClosetTubo::closet_up, "upper door (open picture; catches taps once unlocked)");
    t.field("closet_bottom", &ClosetTubo::closet_bottom, "lower door");
    t.field("closet_item", &ClosetTubo::closet_item, "the brick behind the upper door");
    t.field("closetItemCollision", &ClosetTubo::closetItemCollision, "catches the taps meant for the brick");
}

void ClosetTubo::start() {
    kit::onTap(this, closet_up, [this] {
        kit::playSE("tanse");
        kit::flip(closet_up);
        kit::flip(closet_item);
        // Inverted on each tap, so it must start off with the door closed to stay in step.
        if (auto* c = closetItemCollision.get()) c->raycastTarget = !c->raycastTarget;
    });
    kit::onTap(this, closet_bottom, [this] {
        kit::playSE("tanse");
        kit::flip(closet_bottom);
    });
}

}  // namespace th
