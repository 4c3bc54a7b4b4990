/*
 * Connects one tap handler that shows the open box and then locks itself: clickable_ drops to
 * false before the sound, so later taps return without sound or change.
 */
#include "game/stages/props/box_rs.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(BoxRS)
void BoxRS::describe(eng::TypeBuilder<BoxRS>& t) {
    t.field("box_close", &BoxRS::box_close, "the closed box (tap area)");
    t.field("box_open", &BoxRS::box_open, "the open box");
}

void BoxRS::start() {
    kit::onTap(this, box_close, [this] {
        if (!clickable_) return;
        clickable_ = false;  // the box opens once
        kit::playSE("tanse");
        kit::setShown(box_open, true);
    });
}

}  // namespace th
