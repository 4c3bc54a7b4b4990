/*
 * Wires two independent taps at start; each plays a sound, hides the standing book and shows its
 * lying picture. Nothing here swaps them back.
 */
#include "game/stages/props/hondana.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(hondana)
void hondana::describe(eng::TypeBuilder<hondana>& t) {
    t.field("hon_up", &hondana::hon_up, "the upper book");
    t.field("hon_middle", &hondana::hon_middle, "the middle book");
    t.field("hon_tower1", &hondana::hon_tower1, "the upper book lying down");
    t.field("hon_tower2", &hondana::hon_tower2, "the middle book lying down");
}

void hondana::start() {
    kit::onTap(this, hon_up, [this] {
        kit::playSE("tanse");
        // The button sits on the book's own object, so hiding that object takes the tap area away
        // with it.
        if (auto* b = hon_up.get()) kit::setShown(b->gameObject(), false);
        kit::setShown(hon_tower1, true);
    });
    kit::onTap(this, hon_middle, [this] {
        kit::playSE("tanse");
        if (auto* b = hon_middle.get()) kit::setShown(b->gameObject(), false);
        kit::setShown(hon_tower2, true);
    });
}

}  // namespace th
