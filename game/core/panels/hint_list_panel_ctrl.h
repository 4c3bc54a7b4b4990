#pragma once
// The hint list of the current stage: one button per hint; the first opens for a video, each
// further one only after the one before has been read; a read hint reopens without a video.
#include <vector>

#include "engine/ui/widgets.h"
#include "game/core/panels/panel_base.h"

namespace th {

class GetHintBtnCtrl;

class HintListPanelCtrl : public PanelBase {
    ENG_TYPE(HintListPanelCtrl, PanelBase)
public:
    eng::Ref<eng::Button> closeBtn, skipBtn;
    std::vector<eng::Ref<GetHintBtnCtrl>> getHintBtns;
    // Seen marks of the current stage's hints. Not a declared field: the engine's list codec
    // cannot hold std::vector<bool>.
    std::vector<bool> crntHintFlag;

    void start() override;
    using PanelBase::showPanel;
    void showPanel(const std::vector<bool>& hintFlag);
    void hidePanel();
    void updateGetHintBtns();

private:
    void onHintBtn(int i);
    bool bound_ = false;
};

}  // namespace th
