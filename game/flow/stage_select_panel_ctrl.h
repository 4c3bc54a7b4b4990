#pragma once
// The stage select: one button per play position, usable up to "PLAY_OK_STAGE", starred when
// complete, relabelled for the extra-block scheme; a tap asks the flow controller to start the
// position (the block gate may answer with a notice). Refreshed every time it is shown.
#include <vector>

#include "engine/ui/widgets.h"
#include "game/core/ex_type.h"
#include "game/core/panels/panel_base.h"

namespace th {

class StageSelectBtnCtrl;
class EndingsPanelCtrl;

class StageSelectPanelCtrl : public PanelBase {
    ENG_TYPE(StageSelectPanelCtrl, PanelBase)
public:
    static constexpr int kExFontSize = 32;

    std::vector<eng::Ref<StageSelectBtnCtrl>> stageSelBtns;
    eng::Ref<eng::Button> backBtn;
    ExType exType = ExType::None;  // the scheme the labels were last set for
    // The endings collection: the total found, and the button that opens the card of the stage
    // played last.
    eng::Ref<eng::Text> endingsCountText;
    eng::Ref<eng::Button> endingsBtn;
    eng::Ref<EndingsPanelCtrl> endingsPanel;

    void start() override;
    void showPanel();
    void updateStageSelectBtns();
    void SetExType(ExType type);
    void updateEndingsCount();

private:
    void SetExTypeByIndex(int type) { SetExType(static_cast<ExType>(type)); }
};

}  // namespace th
