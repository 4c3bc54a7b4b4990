#pragma once
// An older hint entry panel, shown only by a scene binding: its button opens the hint list.
#include <vector>

#include "engine/ui/widgets.h"
#include "game/core/panels/panel_base.h"

namespace th {

class GetHintBtnCtrl;

class GetHintPanelCtrl : public PanelBase {
    ENG_TYPE(GetHintPanelCtrl, PanelBase)
public:
    eng::Ref<eng::Text> getHintText;
    eng::Ref<eng::Button> closeBtn, getHintBtn;
    std::vector<eng::Ref<GetHintBtnCtrl>> getHintBtns;

    void start() override;
    void updateHintBtns() {}

private:
    bool bound_ = false;
};

}  // namespace th
