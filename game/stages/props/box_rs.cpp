#include "game/stages/props/box_rs.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/stages/props/prop_kit.h"

namespace th {

ENG_REGISTER(BoxRS)
void BoxRS::describe(eng::TypeBuilder<BoxRS>& t) {
    t.field("box_close", &BoxRS::box_close, "the closed box (tap area)");
    t.field("box_open", &BoxRS::box_open, "the open box");
}

void BoxRS::start() {
    props::onClick(this, box_close, [this] {
        if (!clickable_) return;
        clickable_ = false;  // the box opens once
        props::playSE("tanse");
        props::show(box_open, true);
    });
}

}  // namespace th
