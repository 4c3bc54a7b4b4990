#pragma once
// Scene position 51: a brick hidden beside the fireplace.
#include "game/stages/brick_stage_base.h"

namespace th {

class StageRengaDanro : public BrickStageBase {
    ENG_TYPE(StageRengaDanro, BrickStageBase)
public:
    void start() override;
    void PushStart() override;
};

}  // namespace th
