#pragma once
// Kitchen unit with a single and a double cupboard door, each shown and hidden by its button.
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"

namespace th {

class KitchenSetTako : public eng::Component {
    ENG_TYPE(KitchenSetTako, eng::Component)
public:
    eng::Ref<eng::Button> fireBtn, waterBtn, doorSingleBtn, doorDoubleBtn;
    eng::ObjRef fire, water, doorSingle, doorDouble;
    void start() override;
};

}  // namespace th
