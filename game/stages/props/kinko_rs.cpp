#include "game/stages/props/kinko_rs.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/stages/props/prop_kit.h"

namespace th {

ENG_REGISTER(KinkoRS)
void KinkoRS::describe(eng::TypeBuilder<KinkoRS>& t) {
    t.field("OpenObj", &KinkoRS::OpenObj, "the open safe");
    t.method("PushCloseObj", &KinkoRS::PushCloseObj);
    t.method("PushOpenObj", &KinkoRS::PushOpenObj);
}

void KinkoRS::PushCloseObj() {
    props::playSE("tanse");
    props::show(OpenObj, true);
}

void KinkoRS::PushOpenObj() {
    props::playSE("tanse");
    props::show(OpenObj, false);
}

}  // namespace th
