/*
 * Registers the KitchenSet variant and describes no fields for it.
 */
#include "game/stages/props/kitchen_set_dan_fry.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(KitchenSetDanFry)
void KitchenSetDanFry::describe(eng::TypeBuilder<KitchenSetDanFry>&) {}

}  // namespace th
