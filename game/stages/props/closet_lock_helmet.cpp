/*
 * Adds no field of its own; the class differs from ClosetLock in its givesCutRope answer.
 */
#include "game/stages/props/closet_lock_helmet.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(ClosetLockHelmet)
void ClosetLockHelmet::describe(eng::TypeBuilder<ClosetLockHelmet>&) {}

}  // namespace th
