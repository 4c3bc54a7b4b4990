#pragma once
// What the code-lock clue stages share: the shelf's code lock opened from its tap, the air gun and
// scope that merge when both are taken in hide-start mode, and the reset line.
#include "engine/ui/widgets.h"
#include "game/core/stage_base.h"
#include "game/puzzles/pass_lock_panel_ctrl.h"

namespace th {

class CodeClueStageBase : public StageBase {
    ENG_TYPE(CodeClueStageBase, StageBase)
public:
    eng::Ref<eng::Button> passLockCollision;

    void resetStage() override;
    virtual void PushStart() = 0;

protected:
    // The code lock panel the stage opens (its field name differs between the stages).
    virtual PassLockPanelCtrl* lockPanel() = 0;
    // A tap on the lock plays "btn" and shows the panel.
    void bindLockTap();
    // Gains the gun part and marks it taken; with the other part taken too in hide-start mode, the
    // get-item panel will merge them into the scoped air gun.
    static void takeGunPart(int itemID, bool& taken, bool otherTaken);
};

}  // namespace th
