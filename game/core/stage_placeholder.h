#pragma once
// Holds a scene position whose stage is not built yet: one room, no puzzle.
#include "game/core/stage_base.h"

namespace th {

class StagePlaceholder : public StageBase {
    ENG_TYPE(StagePlaceholder, StageBase)
};

}  // namespace th
