/*
 * Registers a stage type that exposes no fields or methods of its own.
 */
#include "game/core/stage_placeholder.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(StagePlaceholder)
void StagePlaceholder::describe(eng::TypeBuilder<StagePlaceholder>&) {}

}  // namespace th
