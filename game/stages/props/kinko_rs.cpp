/*
 * Opens and closes the safe by showing or hiding its open picture alone, with the same sound both
 * ways.
 */
#include "game/stages/props/kinko_rs.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(KinkoRS)
void KinkoRS::describe(eng::TypeBuilder<KinkoRS>& t) {
    t.field("OpenObj", &KinkoRS::OpenObj, "the open safe");
    t.method("PushCloseObj", &KinkoRS::PushCloseObj);
    t.method("PushOpenObj", &KinkoRS::PushOpenObj);
}

void KinkoRS::PushCloseObj() {
    kit::playSE("tanse");
    // Sets a fixed state instead of toggling, so a repeated call leaves the safe open.
    kit::setShown(OpenObj, true);
}

void KinkoRS::PushOpenObj() {
    kit::playSE("tanse");
    kit::setShown(OpenObj, false);
}

}  // namespace th
