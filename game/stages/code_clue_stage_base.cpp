/*
 * Opens the code lock's panel on a tap and hands out the two gun parts, asking for their merge
 * once both are taken in hide-start mode.
 */
#include "game/stages/code_clue_stage_base.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(CodeClueStageBase)
void CodeClueStageBase::describe(eng::TypeBuilder<CodeClueStageBase>& t) {
    t.field("passLockCollision", &CodeClueStageBase::passLockCollision, "the shelf's code lock");
    t.method("PushStart", &CodeClueStageBase::PushStart);
}

void CodeClueStageBase::resetStage() {
    world().log("called");
    StageBase::resetStage();
}

void CodeClueStageBase::bindLockTap() {
    kit::onTap(this, passLockCollision, [this] {
        kit::playSE("btn");
        // The panel is looked up at each tap; without one, the sound plays and nothing opens.
        if (auto* panel = lockPanel()) panel->showPanel();
    });
}

void CodeClueStageBase::takeGunPart(int itemID, bool& taken, bool otherTaken) {
    kit::gainItem(itemID);
    taken = true;
    // The first part arrives with otherTaken false and asks for nothing; the second finds it true
    // and requests the merge.
    if (kit::hideStartBtn() && otherTaken) kit::requestGunMerge();
}

}  // namespace th
