#include "game/stages/props/closet.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/stages/props/prop_kit.h"

namespace th {

ENG_REGISTER(Closet)
void Closet::describe(eng::TypeBuilder<Closet>& t) {
    t.field("closet_up", &Closet::closet_up, "upper door (open picture, its alpha says open)");
    t.field("closet_bottom", &Closet::closet_bottom, "lower door");
    t.field("closet_item", &Closet::closet_item, "the item behind the upper door");
}

void Closet::start() {
    props::onClick(this, closet_up, [this] {
        props::playSE("tanse");
        props::flip(closet_up);
        props::flip(closet_item);
        if (auto* item = closet_item.get()) item->raycastTarget = !item->raycastTarget;
    });
    props::onClick(this, closet_bottom, [this] {
        props::playSE("tanse");
        props::flip(closet_bottom);
    });
}

}  // namespace th
