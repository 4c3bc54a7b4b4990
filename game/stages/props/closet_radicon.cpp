/*
 * Connects the two doors at start. One tap on the upper door flips three pictures, the door and
 * both items, and inverts the tap catching of the two collision images, so sight and reach of the
 * items change together.
 */
#include "game/stages/props/closet_radicon.h"

#include "engine/scene/type_builder.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(ClosetRadicon)
void ClosetRadicon::describe(eng::TypeBuilder<ClosetRadicon>& t) {
    t.field("closet_up", &ClosetRadicon::closet_up, "upper door (open picture; catches taps once unlocked)");
    t.field("closet_bottom", &ClosetRadicon::closet_bottom, "lower door");
    t.field("closet_item", &ClosetRadicon::closet_item, "the first item behind the upper door");
    t.field("closet_item2", &ClosetRadicon::closet_item2, "the second item behind the upper door");
    t.field("closetItemCollision", &ClosetRadicon::closetItemCollision, "catches the taps meant for the first item");
    t.field("closetItem2Collision", &ClosetRadicon::closetItem2Collision, "catches the taps meant for the second item");
}

void ClosetRadicon::start() {
    // No lock is tested here: a locked door stays shut because closet_up does not catch taps yet.
    kit::onTap(this, closet_up, [this] {
        kit::playSE("tanse");
        kit::flip(closet_up);
        kit::flip(closet_item);
        kit::flip(closet_item2);
        // Either collision image may be unset and is then skipped. The others are inverted, so
        // they must start off while the door starts closed.
        for (auto* c : {closetItemCollision.get(), closetItem2Collision.get()})
            if (c) c->raycastTarget = !c->raycastTarget;
    });
    kit::onTap(this, closet_bottom, [this] {
        kit::playSE("tanse");
        kit::flip(closet_bottom);
    });
}

}  // namespace th
