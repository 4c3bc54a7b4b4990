/*
 * Binds the start button and then the concrete stage's own controls, all leading to that stage's
 * PushStart. A stage that overrides start() must call this one, or neither gets bound.
 */
#include "game/stages/arming_stage_base.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(ArmingStageBase)
void ArmingStageBase::describe(eng::TypeBuilder<ArmingStageBase>& t) {
    t.field("startBtn", &ArmingStageBase::startBtn, "start button");
    t.method("PushStart", &ArmingStageBase::PushStart);
}

void ArmingStageBase::start() {
    kit::bindStartBtn(this, startBtn, [this] { PushStart(); });
    bindStage();
}

void ArmingStageBase::resetStage() {
    world().log("called");
    StageBase::resetStage();
}

void ArmingStageBase::startOutcome() { kit::startSoon(this, 300, [this] { PushStart(); }); }

}  // namespace th
