#pragma once
// "Nothing more to get here" notice.
#include "engine/ui/widgets.h"

namespace th {

class NoGetItemPanelCtrl : public eng::Component {
    ENG_TYPE(NoGetItemPanelCtrl, eng::Component)
public:
    eng::Ref<eng::Button> closeBtn;

    void start() override;
    void showPanel();
    void hidePanel();
};

}  // namespace th
