#pragma once
// The store-review request: OK opens the game's store page, close just hides it.
#include "engine/ui/widgets.h"
#include "game/core/panels/panel_base.h"

namespace th {

class ReviewPanelCtrl : public PanelBase {
    ENG_TYPE(ReviewPanelCtrl, PanelBase)
public:
    eng::Ref<eng::Button> okBtn, closeBtn;
    void start() override;

private:
    bool bound_ = false;
};

}  // namespace th
